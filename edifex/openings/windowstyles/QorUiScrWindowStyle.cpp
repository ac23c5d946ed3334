// QorUiScrWindowStyle.cpp - the command-line window style editor: its menus,
// the sash and the glass, its shapes and types.
#include "QorUiScrWindowStyle.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"

namespace {

using Style = QorDbOpenFillerStyle;

// The capitals mark what must be typed: "DEscription" and "DImensions" need two letters because
// both start with D.
constexpr QorWallStyleMenuRow kScrWindowStyleRows[] = {
    {5595, "Name", 5002}, {5591, "DEscription", 4998}, {5592, "DImensions", 4999},
    {5600, "Type", 5007}, {5598, "Standard", 5005},
};
constexpr QorWallStyleMenuRow kScrWindowDimRows[] = {
    {5594, "Frame", 5001}, {5597, "Sash", 5004}, {5599, "Thickness", 5006}};
constexpr QorWallStyleMenuRow kScrWindowSizeRows[] = {
    {5590, "Add", 4997}, {5593, "Edit", 5000}, {5596, "Remove", 5003}};

/// Every shape in code order; 14, a profile, only as the default of a
/// profile-based style.
constexpr int kScrWindowShapes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Fifteen texts, matching the 15 that closes the form below; a type added here changes that number
// too.
constexpr unsigned kScrWindowTypeTexts[] = {6691, 6695, 6683, 6681, 6682, 6686, 6696, 6690,
                                            6693, 6694, 6692, 6699, 6687, 6698, 6697};

// Filled by position, so the entries must follow the order of the form's members; two swapped
// numbers would still compile. Each getter and setter pair must name the same style value.
constexpr QorScrStyleForm kScrWindowForm = {
    QorOpenFillerKind::kWindow,
    6102,
    kScrWindowStyleRows,
    kScrWindowDimRows,
    kScrWindowSizeRows,
    {6311, &Style::sashWidth, &Style::setSashWidth},
    {9863, &Style::sashDepth, &Style::setSashDepth},
    {6637, &Style::glassThickness, &Style::setGlassThickness},
    6689,
    6684,
    6700,
    6685,
    6688,
    9864,
    kScrWindowShapes,
    13,
    13,
    kScrWindowTypeTexts,
    15,
};

} // namespace

// The dictionary is bound to the database that is the working one at construction; the form is
// static and outlives the editor.
QorUiScrWindowStyle::QorUiScrWindowStyle()
    : QorUiScrOpenFillerStyle(new QorDictWindowStyle(qorWorkingDatabase()), kScrWindowForm)
{
}

std::unique_ptr<QorDict> QorUiScrWindowStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictWindowStyle>(database);
}

// The editor is local, so each call starts with a new one on the current working database.
void qorCmdWindowStyleCommandLine()
{
  QorUiScrWindowStyle editor;
  editor.run();
}
