// QorUiCmdDoorStyle.cpp - the hard-wired door styles.
#include "QorUiCmdDoorStyle.h"

#include <cassert>
#include <memory>
#include <span>
#include <utility>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"

namespace {

constexpr unsigned kStyleThereText = 9641;
constexpr unsigned kStyleAddedText = 9642;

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

/// The style with its values and sizes, or the first status refused.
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
  // A new style is not in a drawing yet, so nothing keeps it from being written.
  QorStdSizeCollection* sizes = style.standardSizesForWrite();
  assert(sizes && "a new style refused its sizes");
  for (const HardwiredSize& size : from.sizes) {
    auto record = std::make_unique<QorStdSizeRecord>(size.width, size.height, 0.0, 0.0);
    if (es == Kymo::eOk)
      es = sizes->append(record);
  }
  return es;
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
    if (styles.setAt(from.name, std::move(style)) != Kymo::eOk)
      continue;
    qorPrintMessage(qorEdifexAppName(), kStyleAddedText, from.name);
  }
}
