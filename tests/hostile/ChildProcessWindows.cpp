#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "ChildProcess.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

// As the C runtime splits a command line back into arguments.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::wstring ThisProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) throw std::runtime_error("GetModuleFileNameW failed");
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

std::string ExceptionName(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_BREAKPOINT: return "breakpoint";
    case 0xC0000374: return "heap corruption";
    case 0xC0000409: return "fast fail";
    default: return "exception";
    }
}

// Says where the crash was, then ends the process with the exception's
// code; no debugger is started and no box waits for a click.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(record.ExceptionAddress), &module))
        GetModuleFileNameA(module, name, MAX_PATH);
    std::fprintf(stderr, "%s 0x%08lX at %s+0x%llX\n", ExceptionName(record.ExceptionCode).c_str(),
                 record.ExceptionCode, name,
                 static_cast<unsigned long long>(static_cast<const char*>(record.ExceptionAddress) -
                                                 reinterpret_cast<const char*>(module)));
    std::fflush(stderr);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Clicks OK on every dialog box the thread activates, as a user would on
// the driver's warning. A hook on the thread itself: a second thread that
// looks for boxes from the start made Wine hang now and then in the first
// window calls of the two.
LRESULT CALLBACK DismissBoxes(int code, WPARAM window, LPARAM details) {
    if (code == HCBT_ACTIVATE) {
        wchar_t name[16] = {};
        GetClassNameW(reinterpret_cast<HWND>(window), name, 16);
        if (lstrcmpW(name, L"#32770") == 0)
            PostMessageW(reinterpret_cast<HWND>(window), WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, window, details);
}

} // namespace

ChildEnd RunChildProcess(const ChildBody&, const fs::path& childFolder, double timeoutSeconds,
                         const std::vector<std::string>& childArguments) {
    std::wstring commandLine = Quoted(ThisProgram());
    for (const std::string& argument : childArguments)
        commandLine += L" " + Quoted(fs::path(argument).wstring());
    commandLine += L" " + Quoted(fs::path(kChildOption).wstring()) + L" " +
                   Quoted(childFolder.wstring());

    // A process the child starts (Wine's desktop, the first time) may
    // inherit the handle and keep it past the child's end: the folder must
    // still go.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE output =
        CreateFileW((childFolder / "output.log").wstring().c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make the child's output.log");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                       nullptr, nullptr, &startup, &process);
    CloseHandle(output);
    if (!started) throw std::runtime_error("CreateProcessW failed: " + std::to_string(GetLastError()));
    CloseHandle(process.hThread);

    ChildEnd end;
    if (WaitForSingleObject(process.hProcess, DWORD(timeoutSeconds * 1000)) != WAIT_OBJECT_0) {
        end.hung = true;
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    } else {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        // Exit codes with the top bit set are the status of an exception
        // that ended the process.
        if (code >= 0x80000000u) {
            char text[16];
            std::snprintf(text, sizeof text, "0x%08lX", code);
            end.crash = ExceptionName(code) + " " + text;
        } else {
            end.exitCode = int(code);
        }
    }
    CloseHandle(process.hProcess);
    return end;
}

void RunAsChild(const ChildBody& body, const std::string& childFolder) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
    std::signal(SIGABRT, [](int) { std::_Exit(kAbortExit); });
    // Every Initialize shows the driver's warning box.
    if (SetWindowsHookExW(WH_CBT, DismissBoxes, nullptr, GetCurrentThreadId()) == nullptr)
        std::_Exit(kSetupExit);
    RunChildBody(body, childFolder);
}

} // namespace hostile
