// QorUiCmdWallStyle.cpp - the wall style commands registered with the host.
#include "QorUiCmdWallStyle.h"

#include <array>

#include "QorUiScrWallStyle.h"

namespace {

constexpr std::array kWallStyleCommands = {
    QorOpeningCommandRow{
        "-QorWallStyle", 1728, KyEd::kModal, true, &qorCmdWallStyleCommandLine,
        "Makes, copies, edits and purges wall styles at the command line: a style's name, "
        "description, endcap style, opening endcap styles and components.",
        "Style [New/Copy/Edit/Purge/?]:\n"
        "  editing: Wall style [Name/Description/Endcap/Component/OpeningEndcapStyles]:\n"
        "  Component: Components [Add/Remove/List/Edit]: (Remove with two or more)\n"
        "  Edit: Component to edit (1 to n):, Component [Name/Priority/Edge/Width/Bottom/Top]:\n"
        "  Edge, Width: Width or [BaseWidth] <current>:, then after BaseWidth the fixed part,\n"
        "    Combine the base width by [Plus/Minus/Divide/Times] <current>:, Operand <current>:\n"
        "  Bottom, Top: Elevation offset <current>:, Measured from "
        "[Top/Height/Line/Bottom] <current>:\n"
        "  OpeningEndcapStyles: Opening endcap styles for "
        "[Openings/Windows/Doors/Assemblies] <Openings>:"},
};

} // namespace

void QorUiCmdWallStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kWallStyleCommands);
}

void QorUiCmdWallStyle::getApplicableClasses(std::vector<const KyRxClass*>&) const {}

std::span<const QorOpeningCommandRow> QorUiCmdWallStyle::commands()
{
  return kWallStyleCommands;
}
