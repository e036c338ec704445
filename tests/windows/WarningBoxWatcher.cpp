#include "WarningBoxWatcher.h"

#include <chrono>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// The message of a box is its static control that holds text rather than
// the icon. Its control id differs between Windows (0xFFFF) and Wine.
BOOL CALLBACK FindMessage(HWND child, LPARAM message) {
    const bool isIcon = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    if (lstrcmpiW(ClassOf(child).c_str(), L"Static") != 0 || isIcon) return TRUE;
    std::wstring text = TextOf(child);
    if (text.empty()) return TRUE;
    *reinterpret_cast<std::wstring*>(message) = std::move(text);
    return FALSE;
}

} // namespace

WarningBoxWatcher::WarningBoxWatcher()
    : watchedThread(GetCurrentThreadId()), watcher([this] { Watch(); }) {}

WarningBoxWatcher::~WarningBoxWatcher() { Finish(); }

WarningBoxWatcher::Seen WarningBoxWatcher::Finish() {
    stop = true;
    if (watcher.joinable()) watcher.join();
    return seen;
}

void WarningBoxWatcher::Watch() {
    while (!stop) {
        EnumThreadWindows(watchedThread, InspectWindow, reinterpret_cast<LPARAM>(this));
        std::this_thread::sleep_for(kPollInterval);
    }
}

// A dialog box of the system's class "#32770" that has shown itself.
BOOL CALLBACK WarningBoxWatcher::InspectWindow(HWND window, LPARAM self) {
    auto& watcher = *reinterpret_cast<WarningBoxWatcher*>(self);
    if (window == watcher.lastBox || ClassOf(window) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    watcher.lastBox = window;
    ++watcher.seen.boxes;
    watcher.seen.caption = TextOf(window);
    watcher.seen.text.clear();
    EnumChildWindows(window, FindMessage, reinterpret_cast<LPARAM>(&watcher.seen.text));
    // What clicking the box's only button sends.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}
