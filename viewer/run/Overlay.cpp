/*
 * Builds the overlay's text lines: the status block stacked down from the top-left margin, and the
 * help lines stacked up so the last sits one margin above the client area's bottom.
 */
#include "viewer/run/Overlay.h"

#include <string>

#include "viewer/run/Controls.h"
#include "viewer/terminal/TextFormat.h"

namespace viewer {

namespace {

// The driver's overlay font is 12 pixels high.
constexpr int32_t kMargin = 10, kLineHeight = 16;

} // namespace

std::vector<TextLine> OverlayLines(const OverlayFacts& facts, const ViewSettings& settings) {
    // Any rate not above zero, as before a frame is timed, shows as measuring rather than as a
    // figure.
    std::vector<std::string> top{facts.framesPerSecond > 0
                                     ? Format("%.1f frames per second", facts.framesPerSecond)
                                     : "frames per second: measuring"};
    if (settings.statistics) {
        top.push_back(Counted(facts.triangles, "triangle", "triangles") + " in " +
                      Counted(facts.meshes, "mesh", "meshes"));
        top.push_back(Format("window %ux%u, frame %.1f ms", facts.clientWidth, facts.clientHeight,
                             facts.frameMilliseconds));
        top.push_back(DescribeModes(settings, facts.features));
    }
    std::vector<TextLine> lines;
    for (std::size_t i = 0; i < top.size(); ++i)
        lines.push_back({kMargin, kMargin + int32_t(i) * kLineHeight, top[i]});
    const std::vector<std::string> help = HelpLines();
    // With a 600-pixel client and 4 help lines, helpTop = 600 - 10 - 64 = 526, and the last line
    // starts at 574; a client shorter than the help block gives a negative top.
    const int32_t helpTop =
        int32_t(facts.clientHeight) - kMargin - int32_t(help.size()) * kLineHeight;
    for (std::size_t i = 0; i < help.size(); ++i)
        lines.push_back({kMargin, helpTop + int32_t(i) * kLineHeight, help[i]});
    return lines;
}

} // namespace viewer
