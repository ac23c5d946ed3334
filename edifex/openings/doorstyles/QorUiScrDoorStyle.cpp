// QorUiScrDoorStyle.cpp - the command-line door style editor: its menus,
// the stop and the door's thickness, its shapes and types.
#include "QorUiScrDoorStyle.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"

namespace {

using Style = QorDbOpenFillerStyle;

constexpr QorWallStyleMenuRow kScrDoorStyleRows[] = {
    {5550, "Name", 4957}, {5546, "DEscription", 4953}, {5547, "DImensions", 4954},
    {5555, "Type", 4962}, {5552, "Standard", 4959},
};
constexpr QorWallStyleMenuRow kScrDoorDimRows[] = {
    {5549, "Frame", 4956}, {5553, "Stop", 4960}, {5554, "Thickness", 4961}};
constexpr QorWallStyleMenuRow kScrDoorSizeRows[] = {
    {5545, "Add", 4952}, {5548, "Edit", 4955}, {5551, "Remove", 4958}};

/// The shapes listed, by the number the user types; 8, the custom profile,
/// is accepted without being listed.
constexpr int kScrDoorShapes[] = {0, 2, 3, 5, 7, 10, 6, 13};
/// The text of each door type 1 to 20; only 1 to 17 can be chosen.
constexpr unsigned kScrDoorTypeTexts[] = {6674, 6661, 6675, 6662, 6663, 6678, 6679,
                                          6680, 6657, 6658, 6672, 6664, 6676, 6677,
                                          6669, 6673, 6671, 6656, 6670, 6659};

constexpr QorScrStyleForm kScrDoorForm = {
    QorOpenFillerKind::kDoor,
    6087,
    kScrDoorStyleRows,
    kScrDoorDimRows,
    kScrDoorSizeRows,
    {6627, &Style::stopWidth, &Style::setStopWidth},
    {6626, &Style::stopDepth, &Style::setStopDepth},
    {6636, &Style::doorThickness, &Style::setDoorThickness},
    6668,
    6665,
    6660,
    6666,
    6667,
    9647,
    kScrDoorShapes,
    7,
    8,
    kScrDoorTypeTexts,
    17,
};

} // namespace

QorUiScrDoorStyle::QorUiScrDoorStyle()
    : QorUiScrOpenFillerStyle(new QorDictDoorStyle(qorWorkingDatabase()), kScrDoorForm)
{
}

std::unique_ptr<QorDict> QorUiScrDoorStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictDoorStyle>(database);
}

void qorCmdDoorStyleCommandLine()
{
  QorUiScrDoorStyle editor;
  editor.run();
}
