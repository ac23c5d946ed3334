// QorSampleWallStyles.cpp - the nine fixed sample wall styles: components
// with elevations, priorities and widths that follow the wall's width, and
// their own plan and model display.
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWallStyle.h"
#include "QorDispRepMgr.h"
#include "QorEdifexStyles.h"
#include "QorOverride.h"
#include "QorSampleStyleOverrides.h"
#include "QorUiCmdWallStyle.h"

namespace {

// Fills the working drawing's wall style dictionary from fixed tables. For each row of the style
// table the code builds the components, files the new style under its name, and only then reopens
// it by id to attach its plan and model display overrides. A name already in the dictionary is
// left untouched, so a second run adds only what is absent. Display rows address components by
// zero-based position, so reordering a component table means renumbering the colours and hatches
// that go with it.
constexpr int kSampleNoPriority = INT_MIN;

/// A bottom or top: reference code and offset; a code below 0 keeps the library's.
struct SampleElevation {
  int reference = -1;
  double offset = 0.0;
};

struct SampleComponent {
  const char* name;
  double offset, width;
  // The marker lies far outside the priorities in the tables, so a row without a priority can be
  // told from one that gives a small number.
  int priority = kSampleNoPriority;
  SampleElevation bottom{}, top{};
  bool widthFollowsWall = false, offsetFollowsWall = false;
};

// The component number counts from 0 in the style's component table, while the id filed with the
// component is one higher: in Cavity, {1, 60} colours "facel", whose id is 2.
struct SampleEntity {
  int component;
  std::uint16_t colour;
};
struct SampleHatch {
  int component;
  std::uint16_t colour;
  const char* pattern;
  double scale;
};
struct SampleDisplay {
  std::span<const SampleEntity> entities;
  std::span<const SampleHatch> hatches;
  // A display with neither colours nor hatches gets no override at all, so the style keeps the
  // display it would have without one.
  bool isSet() const { return !entities.empty() || !hatches.empty(); }
};

struct SampleStyle {
  const char* name;
  const char* description;
  std::span<const SampleComponent> components;
  SampleDisplay plan, model;
};

constexpr SampleComponent kCavityComponents[] = {{"facer", -6.0, 4.0, 1}, {"facel", 2.0, 4.0, 8}};
constexpr SampleEntity kCavityPlanEntities[] = {{0, 131}, {1, 60}};
constexpr SampleHatch kCavityPlanHatches[] = {{0, 135, "ANSI37", 20.0}, {1, 65, "DOTS", 15.0}};

constexpr SampleComponent kMasonComponents[] = {{"mainwall", -3.0, 3.0, 7},
                                                {"someline", 0.0, 3.0, 8}};
constexpr SampleEntity kMasonEntities[] = {{0, 223}, {1, 183}};
constexpr SampleHatch kMasonPlanHatches[] = {{0, 223, "AR-CONC", 1.0}, {1, 183, "HONEY", 10.0}};

constexpr SampleComponent kExtMasonComponents[] = {
    {"mainwall", -3.0, 3.0, kSampleNoPriority, {3, 0.0}, {2, 0.0}},
    {"someline", 0.0, 3.0, kSampleNoPriority, {0, 0.0}, {1, 0.0}}};

// The top of comp2 and the bottom of comp1 share reference 0 and offset 36, so the two components
// meet at one height; change one and the other has to follow.
constexpr SampleComponent kOmbrelComponents[] = {{"comp2", -3.5, 7.0, 3, {3, 0.0}, {0, 36.0}},
                                                 {"comp1", -2.0, 4.0, 3, {0, 36.0}, {2, 0.0}}};
constexpr SampleEntity kOmbrelEntities[] = {{0, 51}, {1, 151}};
// Only component 1 is listed, so the hatch of component 0 stays as the defaults leave it.
constexpr SampleHatch kOmbrelPlanHatches[] = {{1, 157, "EARTH", 10.0}};

constexpr SampleComponent kCementBottomComponents[] = {
    {"comp1", -4.0, 8.0, 1, {3, 0.0}, {0, 36.0}},
    {"comp2", -4.0, 2.0, 12, {0, 36.0}, {2, 0.0}},
    {"comp3", 1.0, 3.0, 15, {0, 36.0}, {1, 0.0}}};
constexpr SampleEntity kCementBottomEntities[] = {{0, 123}, {1, 55}, {2, 76}};

constexpr SampleComponent kTestComponents[] = {{"comp2", -3.5, 0.5, 12, {3, 0.0}, {3, 2.0}},
                                               {"comp1", -3.0, 6.0, 1, {3, 0.0}, {2, 0.0}},
                                               {"comp3", -3.0, 0.5, 12, {3, 0.0}, {3, 2.0}}};

constexpr SampleComponent kInteriorComponents[] = {
    {"comp1", -4.0, 1.0, 5}, {"comp2", -2.0, 4.0, 2}, {"comp3", 3.0, 1.0, 5}};

constexpr SampleComponent kSimpleVariableComponents[] = {{"comp2", -3.0, 6.0, 3, {}, {}, true}};

// The width of comp2 and the offset of comp3 both follow the wall's width, and both components
// start from the table offset -2, so comp3 moves outward as comp2 widens.
constexpr SampleComponent kComplexVariableComponents[] = {
    {"comp1", -3.0, 1.0, 3},
    {"comp2", -2.0, 0.0, 4, {}, {}, true},
    {"comp3", -2.0, 1.0, 3, {}, {}, false, true}};

// The spans only view the arrays above, which therefore have to live as long as this table;
// namespace scope gives them that. Empty braces for plan or model mean no override for that view.
constexpr SampleStyle kSampleStyles[] = {
    {"Cavity",
     "This is the Cavity WallStyle.",
     kCavityComponents,
     {kCavityPlanEntities, kCavityPlanHatches},
     {}},
    {"Mason",
     "This is the Mason WallStyle.",
     kMasonComponents,
     {kMasonEntities, kMasonPlanHatches},
     {kMasonEntities, {}}},
    {"ExtMason", "This is the Extmason WallStyle.", kExtMasonComponents, {}, {}},
    {"Ombrel",
     "This is the Ombrel WallStyle.",
     kOmbrelComponents,
     {kOmbrelEntities, kOmbrelPlanHatches},
     {kOmbrelEntities, {}}},
    {"CementBottom",
     "This is the cementbottom WallStyle.",
     kCementBottomComponents,
     {kCementBottomEntities, {}},
     {kCementBottomEntities, {}}},
    {"Test", "This is the test WallStyle.", kTestComponents, {}, {}},
    {"Interior", "This is the Interior WallStyle.", kInteriorComponents, {}, {}},
    {"SimpleVariable", "This is the SimpleVariable WallStyle.", kSimpleVariableComponents, {}, {}},
    {"ComplexVariable",
     "This is the ComplexVariable WallStyle.",
     kComplexVariableComponents,
     {},
     {}},
};

/// The value as the table gives it, then following the wall's width when asked.
QorInstanceBasedValue sampleValue(double length, bool followsWall)
{
  // The table length is kept as the starting value in both cases. Following the wall adds an
  // operation on top of it, with operand 0 so that no further constant comes in.
  QorInstanceBasedValue value = QorInstanceBasedValue::fixed(length);
  if (followsWall) {
    value.setOperation(QorInstanceBasedValue::kPlus);
    value.setOperand(0.0);
    value.setUsesBaseWidth(1);
  }
  return value;
}

void sampleElevation(QorWallModifierElevation& elevation, const SampleElevation& sample)
{
  // Reference 0 is a real code used by the tables, so the test is for below 0 and not for zero.
  // Reference and offset are set together or not at all.
  if (sample.reference < 0)
    return;
  elevation.setReference(sample.reference);
  elevation.setOffset(sample.offset);
}

std::unique_ptr<QorWallStyleComp> sampleComponent(const SampleComponent& sample, int index)
{
  auto component = std::make_unique<QorWallStyleComp>();
  // Ids start at 1: the first row, index 0, gets id 1.
  component->setId(static_cast<std::uint16_t>(index + 1));
  component->setName(sample.name);
  component->setEdgeOffset(sampleValue(sample.offset, sample.offsetFollowsWall));
  component->setWidth(sampleValue(sample.width, sample.widthFollowsWall));
  // Without a priority in the table the setter is not called, and the component keeps the one it
  // was constructed with.
  if (sample.priority != kSampleNoPriority)
    component->setPriority(sample.priority);
  sampleElevation(component->bottomElevation(), sample.bottom);
  sampleElevation(component->topElevation(), sample.top);
  return component;
}

/// New plan display properties with the sample's colours and hatches.
std::unique_ptr<KyDbObject> samplePlanProps(const SampleDisplay& display, int components)
{
  auto props = std::make_unique<QorDbDispPropsWallPlan>();
  // Defaults come before the sample's settings, which would otherwise be overwritten by them.
  props->setObjectDefaults(qorWorkingDatabase());
  // The count is set before the lookups below, which ask for entries by component position; a
  // position with no entry is skipped without a message.
  props->setComponentCount(components);
  for (const SampleEntity& entity : display.entities)
    if (QorDispCompEnt* target = props->entityAt(entity.component))
      target->setColorIndex(entity.colour);
  for (const SampleHatch& hatch : display.hatches)
    if (QorDispCompHatch* target = props->hatchAt(hatch.component)) {
      // A hatch given a pattern is meant to be seen.
      target->setVisible(true);
      target->setPatternType(QorDispCompHatch::kPredefined);
      // The hatch has a colour of its own apart from the component's lines: in Cavity, component 0
      // is drawn in 131 and hatched in 135.
      target->setColorIndex(hatch.colour);
      target->setPatternName(hatch.pattern);
      target->setScale(hatch.scale);
    }
  return props;
}

// Applies the colours alone; hatches in the display are not read here, and the style table gives
// none for a model view.
std::unique_ptr<KyDbObject> sampleModelProps(const SampleDisplay& display, int components)
{
  auto props = std::make_unique<QorDbDispPropsWallModel>();
  props->setObjectDefaults(qorWorkingDatabase());
  props->setComponentCount(components);
  for (const SampleEntity& entity : display.entities)
    if (QorDispCompEnt* target = props->entityAt(entity.component))
      target->setColorIndex(entity.colour);
  return props;
}

void addSampleStyle(QorDictWallStyle& styles, const SampleStyle& sample, KyDbObjectId planRepId,
                    KyDbObjectId modelRepId)
{
  // The check comes before anything is created, so an existing style of this name is neither
  // changed nor replaced.
  if (styles.has(sample.name)) {
    kyutPrintf("\nWallstyle \"%s\" already there.", sample.name);
    return;
  }
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  // This is a typed view of the object that record still owns. It is used only until the record is
  // moved into the dictionary below.
  auto* created = QorDbWallStyle::cast(record.get());
  if (!created)
    return;
  created->setDescription(sample.description);
  for (std::size_t i = 0; i < sample.components.size(); ++i)
    created->addComponent(sampleComponent(sample.components[i], int(i)));
  KyDbObjectId id;
  // Ownership passes to the dictionary here, and the id it hands back is the way to the filed
  // style afterwards. A failure ends this style without a message, and the loop goes on with the
  // next.
  if (styles.setAt(sample.name, std::move(record), &id) != Kymo::eOk)
    return;
  KyDbOpenGuard<QorDbWallStyle> style(id, KyDbOpenMode::eForWrite);
  if (style) {
    const int count = style->componentCount();
    // Both conditions have to hold: the sample has something to show, and the drawing has a
    // display representation to attach it to.
    if (sample.plan.isSet() && !planRepId.isNull())
      qorAddSampleOverride(*style, planRepId, samplePlanProps(sample.plan, count));
    if (sample.model.isSet() && !modelRepId.isNull())
      qorAddSampleOverride(*style, modelRepId, sampleModelProps(sample.model, count));
  }
  kyutPrintf("\nHardwired wallstyle \"%s\".", sample.name);
}

} // namespace

void qorHardwireSampleWallStyles()
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictWallStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  // Both ids are looked up once for all the styles. A null id only drops the overrides of that
  // view; the styles are still added.
  const KyDbObjectId planRepId = qorWorkingDispRepId(QorDbDispRepWallPlan::desc());
  const KyDbObjectId modelRepId = qorWorkingDispRepId(QorDbDispRepWallModel::desc());
  for (const SampleStyle& sample : kSampleStyles)
    addSampleStyle(styles, sample, planRepId, modelRepId);
}
