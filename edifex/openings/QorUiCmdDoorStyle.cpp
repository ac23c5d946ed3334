// QorUiCmdDoorStyle.cpp - the hard-wired door styles.
#include "QorUiCmdDoorStyle.h"

#include <memory>
#include <span>
#include <utility>

#include "EdifexApp.h"
#include "KyEdInput.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"
#include "QorUiPpStdSizeOpening.h"
#include "QorUiPs.h"

namespace {

constexpr unsigned kStyleThereText = 9641;
constexpr unsigned kStyleAddedText = 9642;
constexpr unsigned kSizesSheetCaption = 9643;
constexpr unsigned kSizesStylePrompt = 9645;
constexpr unsigned kSizesNoStyleText = 9646;

struct HardwiredSize {
  double width, height;
};

/// A door style as it is made; a negative stop keeps the library's default.
struct HardwiredStyle {
  const char* name;
  const char* description;
  double stopWidth, stopDepth;
  double frameWidth, frameDepth, doorThickness;
  int type, shape;
  std::span<const HardwiredSize> sizes;
};

constexpr HardwiredSize kInteriorDoubleSizes[] = {{32, 80}, {34, 80}, {36, 80}, {32, 84},
                                                  {34, 84}, {36, 84}, {32, 88}, {34, 88},
                                                  {36, 88}, {42, 80}, {50, 88}};
constexpr HardwiredSize kClosetBifoldSizes[] = {{28, 80}, {36, 80}, {42, 82}, {48, 84}};

constexpr HardwiredStyle kHardwiredStyles[] = {
    {"InteriorDouble", "Interior double door, 2\" thick, wood", 2.0, 2.5, 2.0, 7.0, 2.0, 2, 0,
     kInteriorDoubleSizes},
    {"ClosetBifold", "Closet Bifold door, 2\" thick, masonite", -1.0, -1.0, 3.0, 7.0, 2.0, 9, 0,
     kClosetBifoldSizes},
};

/// The style with its values, or the first status refused.
Kymo::ErrorStatus makeStyle(const HardwiredStyle& from, QorDbDoorStyle& style)
{
  using Setter = Kymo::ErrorStatus (QorDbOpenFillerStyle::*)(double);
  const std::pair<Setter, double> lengths[] = {
      {&QorDbOpenFillerStyle::setStopWidth, from.stopWidth},
      {&QorDbOpenFillerStyle::setStopDepth, from.stopDepth},
      {&QorDbOpenFillerStyle::setFrameWidth, from.frameWidth},
      {&QorDbOpenFillerStyle::setFrameDepth, from.frameDepth},
      {&QorDbOpenFillerStyle::setDoorThickness, from.doorThickness},
  };
  Kymo::ErrorStatus es = style.setDescription(from.description);
  for (const auto& [set, value] : lengths)
    if (es == Kymo::eOk && value >= 0.0)
      es = (style.*set)(value);
  if (es == Kymo::eOk)
    es = style.setTypeAndShape(from.type, from.shape);
  return es;
}

/// The style's sizes, in a collection it owns: the style must be in the drawing.
Kymo::ErrorStatus addSizes(const HardwiredStyle& from, KyDbObjectId styleId)
{
  KyDbObjectId sizesId;
  {
    KyDbOpenGuard<QorDbDoorStyle> style(styleId, KyDbOpenMode::eForWrite);
    if (!style)
      return style.status();
    if (auto es = style->attachNewStandardSizes(sizesId); es != Kymo::eOk)
      return es;
  }
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForWrite);
  if (!sizes)
    return sizes.status();
  for (const HardwiredSize& size : from.sizes) {
    auto record = std::make_unique<QorStdSizeRecord>(size.width, size.height, 0.0, 0.0);
    if (auto es = sizes->append(record); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

} // namespace

void QorUiCmdDoorStyle::addHardwiredStyles()
{
  QorDictDoorStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  for (const HardwiredStyle& from : kHardwiredStyles) {
    if (styles.has(from.name)) {
      qorPrintMessage(qorEdifexAppName(), kStyleThereText, from.name);
      continue;
    }
    auto style = std::make_unique<QorDbDoorStyle>();
    if (const Kymo::ErrorStatus es = makeStyle(from, *style); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    KyDbObjectId styleId;
    if (styles.setAt(from.name, std::move(style), &styleId) != Kymo::eOk)
      continue;
    if (const Kymo::ErrorStatus es = addSizes(from, styleId); es != Kymo::eOk)
      qorTraceErrorStatus(es);
    qorPrintMessage(qorEdifexAppName(), kStyleAddedText, from.name);
  }
}

void QorUiCmdDoorStyle::showStandardSizes()
{
  QorDictDoorStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  std::string name;
  if (kyedGetString(1, qorEdifexText(kSizesStylePrompt).c_str(), name) != kKyEdNormal ||
      name.empty())
    return;
  KyDbObjectId styleId;
  if (styles.getAt(name.c_str(), styleId) != Kymo::eOk) {
    qorPrintMessage(qorEdifexAppName(), kSizesNoStyleText, name.c_str());
    return;
  }
  QorUiPsObject sheet(qorEdifexApp(), kSizesSheetCaption, nullptr, "DoorStyleSizes", {styleId}, 0);
  sheet.addObjectPage(new QorUiPpStdSizeOpening(true));
  sheet.addCustomPages();
  sheet.DoModal();
}
