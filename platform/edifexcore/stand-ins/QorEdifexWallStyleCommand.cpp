// QorEdifexWallStyleCommand.cpp - QorEdifexWallStyleAdd: a wall style made
// from the command line, component by component (name, edge offset, width,
// priority, plan hatch), until an empty name ends it.
#include <algorithm>
#include <memory>
#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWallStyle.h"
#include "QorDispRepMgr.h"
#include "QorEdifexStyles.h"
#include "QorEdifexWallCommand.h"
#include "QorOverride.h"

namespace {

/// The colour of solid-filled bands: a light grey.
constexpr std::uint16_t kQorWallFillColour = 254;

/// What one answered component brings besides the style's own record.
struct QorWallStyleAnswer {
  std::unique_ptr<QorWallStyleComp> component;
  std::string hatch;
};

/// A new style name; empty when cancelled.
std::string askNewStyleName(QorDictWallStyle& styles)
{
  for (;;) {
    std::string name;
    if (kyedGetString(1, "\nStyle name: ", name) != kKyEdNormal || name.empty())
      return {};
    KyDbObjectId existing;
    if (name.front() != '*' && styles.getAt(name.c_str(), existing) != Kymo::eOk)
      return name;
    if (kyedRefuseAnswer("The name \"" + name + "\" is taken or can't name a style."))
      return {};
  }
}

/// A real; the default for Enter. False when cancelled.
bool askReal(const std::string& prompt, double& value)
{
  const int result = kyedGetReal(prompt.c_str(), value);
  return result == kKyEdNormal || result == kKyEdNone;
}

/// One component; false at the empty name that ends the list or a cancel.
bool askComponent(int index, QorWallStyleAnswer& answer)
{
  std::string name;
  const std::string prompt = "\nComponent " + std::to_string(index + 1) + " name <end>: ";
  if (kyedGetString(1, prompt.c_str(), name) != kKyEdNormal || name.empty())
    return false;
  double edge = 0.0, width = 100.0;
  int priority = 500;
  if (!askReal("\nEdge offset <0>: ", edge))
    return false;
  for (;;) {
    if (!askReal("\nWidth <100>: ", width))
      return false;
    if (width != 0.0)
      break;
    kyutPrintf("\nA component needs a width other than 0.");
    width = 100.0;
  }
  const int got = kyedGetInt("\nPriority <500>: ", priority);
  if (got != kKyEdNormal && got != kKyEdNone)
    return false;
  if (kyedGetString(0, "\nPlan hatch pattern <none>: ", answer.hatch) != kKyEdNormal)
    return false;
  answer.component = std::make_unique<QorWallStyleComp>();
  answer.component->setId(static_cast<std::uint16_t>(index + 1));
  answer.component->setName(name);
  answer.component->setPriority(priority);
  return answer.component->setEdgeOffset(QorInstanceBasedValue::fixed(edge)) == Kymo::eOk &&
         answer.component->setWidth(QorInstanceBasedValue::fixed(width)) == Kymo::eOk;
}

/// The style's own plan properties, from the representation's defaults,
/// with the answered hatches; a style without hatches keeps the defaults.
Kymo::ErrorStatus keepHatches(KyDbObjectId styleId, const std::vector<std::string>& hatches)
{
  if (std::all_of(hatches.begin(), hatches.end(), [](const auto& h) { return h.empty(); }))
    return Kymo::eOk;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(qorWorkingDatabase()) : nullptr;
  KyDbObjectId repId;
  if (!manager)
    return Kymo::eNoDatabase;
  if (auto es = manager->getDispRepId(QorDbDispRepWallPlan::desc(), repId); es != Kymo::eOk)
    return es;
  std::unique_ptr<KyDbObject> props = std::make_unique<QorDbDispPropsWallPlan>();
  auto* plan = QorDbDispPropsWallPlan::cast(props.get());
  plan->setComponentCount(static_cast<int>(hatches.size()));
  for (std::size_t i = 0; i < hatches.size(); ++i) {
    if (hatches[i].empty())
      continue;
    QorDispCompHatch* hatch = plan->hatchAt(static_cast<int>(i));
    hatch->setVisible(true);
    const bool solid = hatches[i] == "SOLID" || hatches[i] == "solid";
    hatch->setPatternType(solid ? QorDispCompHatch::kSolidFill : QorDispCompHatch::kPredefined);
    hatch->setPatternName(solid ? "SOLID" : hatches[i]);
    // Filled cut walls show grey in plan, so that their outlines stay visible.
    if (solid)
      hatch->setColorIndex(kQorWallFillColour);
    hatch->setScale(10.0);
    // Bands joined with no line between keep one pattern across the joint.
    hatch->setOrientation(1);
  }
  KyDbOpenGuard<QorDbWallStyle> style(styleId, KyDbOpenMode::eForWrite);
  if (!style)
    return style.status();
  KyDbObjectId propsId;
  if (auto es = QorOverride::addToObject(style.get(), props, propsId); es != Kymo::eOk)
    return es;
  auto made = std::make_unique<QorOverrideDispProps>();
  made->setDispRepId(repId);
  made->setDispPropsId(propsId);
  return style->addOverride(std::move(made));
}

void addWallStyle()
{
  QorDictWallStyle styles(qorWorkingDatabase());
  if (!styles.isValid()) {
    kyutPrintf("\nThe drawing's wall styles can't be opened.");
    return;
  }
  const std::string name = askNewStyleName(styles);
  if (name.empty())
    return;
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbWallStyle::cast(record.get());
  std::vector<std::string> hatches;
  for (;;) {
    QorWallStyleAnswer answer;
    if (!askComponent(style->componentCount(), answer))
      break;
    if (style->addComponent(std::move(answer.component)) == Kymo::eOk)
      hatches.push_back(answer.hatch);
  }
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = styles.setAt(name.c_str(), std::move(record), &id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe style could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  if (const Kymo::ErrorStatus es = keepHatches(id, hatches); es != Kymo::eOk)
    kyutPrintf("\nThe plan hatches could not be kept: %s.", kymoErrorStatusWords(es));
  const int count = static_cast<int>(hatches.size());
  kyutPrintf("\nWall style \"%s\" added with %d component%s.", name.c_str(), count,
             count == 1 ? "" : "s");
}

} // namespace

void qorAddEdifexWallStyleCommand()
{
  kyedRegCmds()->addCommand(kQorEdifexWallGroup, "QorEdifexWallStyleAdd", "QorEdifexWallStyleAdd", 0,
                            addWallStyle);
  kyedSetCommandHelp("QorEdifexWallStyleAdd",
                     "Makes a wall style of components, each with its edge offset, width, "
                     "cleanup priority and plan hatch; an empty name ends the components.",
                     "Style name:\nComponent n name <end>:\nEdge offset <0>:\nWidth <100>:\n"
                     "Priority <500>:\nPlan hatch pattern <none>:");
}
