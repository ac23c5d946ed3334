// QorUiCmdWindowStyle.cpp - the window-style commands and the sample window styles.
#include "QorUiCmdWindowStyle.h"

#include <array>
#include <memory>
#include <vector>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDispComp.h"
#include "QorEdifexStyles.h"
#include "QorOpenFillerStyleCommands.h"
#include "QorOpeningDispProps.h"
#include "QorOpeningDisplay.h"
#include "QorSampleStyleOverrides.h"
#include "QorUiScrWindowStyle.h"

namespace {

// Registers the window-style commands and builds the sample styles with their display overrides.
// The dialog commands pass the window kind and the working drawing, or a pick prompt, to shared
// helpers. For the samples, a shared routine receives the style table together with a callback,
// which finds the colours by style name and attaches one override for the plan and one for the
// model. The sample tables are therefore linked by name, and a style renamed in one must be
// renamed in the other.
constexpr unsigned kWindowStyleThereText = 9861;
constexpr unsigned kWindowStyleAddedText = 9862;
constexpr unsigned kPickWindowForStyleText = 4156;
constexpr unsigned kWindowStylesMenuItem = 1067;
// The table row and the menu handler share this number, so the menu item keeps starting the
// command that the row registers.
constexpr unsigned kWindowStyleLocalName = 1940;

constexpr std::array kWindowStyleCommands = {
    QorOpeningCommandRow{"QorWindowStyle", kWindowStyleLocalName, 0, true,
                         &QorUiCmdWindowStyle::showWindowStyles,
                         "Shows the drawing's window styles to make, copy, edit, import and "
                         "purge; Edit opens a style's sheet.",
                         "(a dialog)"},
    QorOpeningCommandRow{"QorWindowStyleEdit", 1941, KyEd::kUsePickSet, true,
                         &QorUiCmdWindowStyle::editWindowStyleOfObject,
                         "Opens the window style dialog on the style of a picked window.",
                         "Select a window:"},
    QorOpeningCommandRow{
        "-QorWindowStyle", 1731, 0, true, &qorCmdWindowStyleCommandLine,
        "Makes, copies, edits and purges window styles at the command line: a style's name, "
        "description, dimensions, shape and type, and standard sizes.",
        "Style [New/Copy/Edit/Purge/?]:\n"
        "  editing: Window style [Name/DEscription/DImensions/Type/Standard]:\n"
        "  DImensions: [Frame/Sash/Thickness]; Frame: width, then depth or [Auto]\n"
        "  Type: shape 1 to 13, then type 1 to 15\n"
        "  Standard: [Add/Edit/Remove] (Edit and Remove with sizes): width, height, leaf, rise"},
};

using Style = QorDbOpenFillerStyle;

// Each entry pairs a setter of the style with the length to give it, so another dimension is added
// by another entry, without new code. Anna sets sash and frame; the plain list sets the frame
// alone and leaves the sash as the style has it.
constexpr QorHardwiredLength kAnnaLengths[] = {{&Style::setSashWidth, 1.5},
                                               {&Style::setSashDepth, 2.5},
                                               {&Style::setFrameWidth, 3.2},
                                               {&Style::setFrameDepth, 6.0}};
constexpr QorHardwiredLength kPlainLengths[] = {{&Style::setFrameWidth, 2.0},
                                                {&Style::setFrameDepth, 4.0}};
constexpr QorHardwiredSize kAnnaSizes[] = {{12, 20}, {18, 24}, {24, 36}, {24, 12}, {36, 18}};
constexpr QorHardwiredSize kPlainSizes[] = {{24, 24}, {28, 30}, {30, 32}, {30, 34}, {32, 36}};

// Bruno and Clara share one list of lengths and one of sizes, so a change to kPlainLengths or
// kPlainSizes alters both styles.
constexpr QorHardwiredStyle kSampleStyles[] = {
    {"Anna", "This is the Anna WindowStyle.", kAnnaLengths, 1, 4, kAnnaSizes},
    {"Bruno", "This is the Bruno WindowStyle.", kPlainLengths, 3, 0, kPlainSizes},
    {"Clara", "This is the Clara WindowStyle.", kPlainLengths, 5, 12, kPlainSizes},
};

/// The frame, stop and sash colours of the plan's and the model's
/// overrides; `kOff` switches the component off.
constexpr int kOff = -1;
struct SampleColours {
  const char* style;
  std::array<int, 3> plan, model;
};
// Rows are found by style name, not by position. Bruno differs between the views: its third
// component has colour 171 in the plan and is switched off in the model.
constexpr SampleColours kSampleColours[] = {
    {"Anna", {51, 45, 151}, {51, 45, 151}},
    {"Bruno", {1, 201, 171}, {1, 201, kOff}},
    {"Clara", {123, 51, 141}, {123, 51, 141}},
};

// Builds a fresh property set for one view, and the caller takes ownership of it. The colours are
// matched to the components by position, so their order must follow the order in which
// getDispComponents lists them.
std::unique_ptr<QorDbDispProps> sampleProps(bool plan, const std::array<int, 3>& colours)
{
  std::unique_ptr<QorDbDispProps> props;
  if (plan)
    props = std::make_unique<QorDbDispPropsWindowSillPlan>();
  else
    props = std::make_unique<QorDbDispPropsWindowModel>();
  // The defaults are set before the components are touched, so that the colours and visibility
  // below have the last word.
  props->setObjectDefaults(qorWorkingDatabase());
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props->getDispComponents(names, components);
  // Both bounds are checked: surplus colours are ignored, and surplus components keep their
  // defaults. With two components, for example, the third colour is never read.
  for (std::size_t i = 0; i < colours.size() && i < components.size(); ++i)
    if (auto* component = dynamic_cast<QorDispCompEnt*>(components[i])) {
      // The marker is tested first because -1 is meant as a switch here and must not reach
      // setColorIndex.
      if (colours[i] == kOff)
        component->setVisible(false);
      else
        component->setColorIndex(colours[i]);
    }
  return props;
}

// Runs as the callback handed over by createSampleWindowStyles, with the sample's table row and
// the id of its style.
void addSampleOverrides(const QorHardwiredStyle& sample, KyDbObjectId styleId)
{
  const SampleColours* colours = nullptr;
  for (const SampleColours& row : kSampleColours)
    if (std::string_view(row.style) == sample.name)
      colours = &row;
  // A sample without a colour row is left without overrides, before its style is opened at all.
  if (!colours)
    return;
  // One guard holds the style open for write across both additions, so plan and model are attached
  // to the same open object.
  KyDbOpenGuard<QorDbWindowStyle> style(styleId, KyDbOpenMode::eForWrite);
  if (!style)
    return;
  // A drawing whose manager lacks a representation gets the other's alone.
  if (const KyDbObjectId plan = qorWorkingDispRepId(QorDbDispRepWindowPlan::desc()); !plan.isNull())
    qorAddSampleOverride(*style, plan, sampleProps(true, colours->plan));
  if (const KyDbObjectId model = qorWorkingDispRepId(QorDbDispRepWindowModel::desc());
      !model.isNull())
    qorAddSampleOverride(*style, model, sampleProps(false, colours->model));
}

} // namespace

void QorUiCmdWindowStyle::createSampleWindowStyles()
{
  qorAddHardwiredStyles({QorOpenFillerKind::kWindow, kWindowStyleThereText, kWindowStyleAddedText,
                         &addSampleOverrides},
                        kSampleStyles);
}

void QorUiCmdWindowStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kWindowStyleCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdWindowStyle::commands()
{
  return kWindowStyleCommands;
}

bool QorUiCmdWindowStyle::onContextMenuCommand(unsigned id)
{
  // The command is sent just for the matching item, because the second operand is not evaluated
  // otherwise. Any other id returns false, as does a command string that could not be sent.
  return id == kWindowStylesMenuItem && sendCommandString(kWindowStyleLocalName, true);
}

bool QorUiCmdWindowStyle::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                                 int, bool* result)
{
  return qorEditStyleSelection(QorOpenFillerKind::kWindow, QorDictWindowStyle::desc(), cls, ids,
                               result);
}

void QorUiCmdWindowStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // The class announced is the dictionary entry class, the same one that the selection handler
  // above tests against, so the two must stay in step.
  classes.push_back(QorDictWindowStyle::desc());
}

void QorUiCmdWindowStyle::showWindowStyles()
{
  // The null id names no particular style, unlike the command below, which starts from a picked
  // window.
  qorRunStyleDictDialog(QorOpenFillerKind::kWindow, qorWorkingDatabase(), KyDbObjectId());
}

void QorUiCmdWindowStyle::editWindowStyleOfObject()
{
  qorRunStyleDictOfPicked(QorOpenFillerKind::kWindow, kPickWindowForStyleText);
}
