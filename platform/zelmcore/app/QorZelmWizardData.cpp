// QorZelmWizardData.cpp - the wizard's data, its checks and its commit.
#include "QorZelmWizardData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"

void qorGetStandardArrowheads(std::vector<std::string>& names)
{
  names = {"",           "_CLOSEDBLANK", "_CLOSED",      "_DOT",      "_ARCHTICK",
           "_OBLIQUE",   "_OPEN",        "_ORIGIN",      "_ORIGIN2",  "_OPEN90",
           "_OPEN30",    "_DOTSMALL",    "_DOTBLANK",    "_SMALL",    "_BOXBLANK",
           "_BOXFILLED", "_DATUMBLANK",  "_DATUMFILLED", "_INTEGRAL", "_NONE"};
}

namespace {

bool wizardPositive(double value)
{
  return std::isfinite(value) && value > 0.0;
}

} // namespace

Kymo::ErrorStatus QorDimStyleWizardData::setStyleName(const std::string& name)
{
  if (name.empty())
    return Kymo::eInvalidInput;
  mStyleName = name;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDimStyleWizardData::setChainCount(int count)
{
  if (count < QorDimStyleData::kMinChains || count > QorDimStyleData::kMaxChains)
    return Kymo::eInvalidInput;
  mChainCount = count;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDimStyleWizardData::setArrowhead(const std::string& arrowhead)
{
  std::vector<std::string> names;
  qorGetStandardArrowheads(names);
  if (std::ranges::find(names, arrowhead) == names.end())
    return Kymo::eInvalidInput;
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorDimStyleWizardData::setArrowSize(double size)
{
  if (!wizardPositive(size))
    return Kymo::eInvalidInput;
  mArrowSize = size;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDimStyleWizardData::setTextHeight(double height)
{
  if (!wizardPositive(height))
    return Kymo::eInvalidInput;
  mTextHeight = height;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDimStyleWizardData::setColour(int colour)
{
  if (colour < 0 || colour > 256)
    return Kymo::eInvalidInput;
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorDimStyleWizardData::setLayer(const std::string& layer)
{
  mLayer = layer;
  return Kymo::eOk;
}

namespace {

/// The style's display properties; null for no style yet or one with the
/// drawing's own.
KyDbObjectId wizardDispPropsOf(KyDbObjectId style)
{
  if (style.isNull())
    return {};
  KyDbOpenGuard<QorDbDimensionStyle> open(style, KyDbOpenMode::eForRead);
  return open ? open->dispPropsId() : KyDbObjectId();
}

/// The host dimension style the groups of the style draw with: that of its
/// display properties, else the drawing's current one.
KyDbObjectId wizardHostDimStyleOf(KyDbDatabase* database, KyDbObjectId props)
{
  if (!props.isNull()) {
    KyDbOpenGuard<QorDbDispPropsDimGroup> open(props, KyDbOpenMode::eForRead);
    if (open && !open->hostDimStyleId().isNull())
      return open->hostDimStyleId();
  }
  return database->dimstyle();
}

} // namespace

Kymo::ErrorStatus QorDimStyleWizardData::commit(KyDbDatabase* database)
{
  if (mStyleName.empty())
    return Kymo::eInvalidInput;
  QorDictDimensionStyle styles(database);
  if (!styles.isValid())
    return Kymo::eNoDatabase;
  KyDbObjectId id;
  const bool made = styles.getAt(mStyleName.c_str(), id) == Kymo::eOk;
  const KyDbObjectId props = wizardDispPropsOf(made ? id : KyDbObjectId());
  if (mLayer && props.isNull())
    return Kymo::eNotApplicable;
  const KyDbObjectId hostId = wizardHostDimStyleOf(styles.database(), props);
  // Everything written to is opened first, so a refusal changes nothing.
  std::optional<KyDbOpenGuard<QorDbDispPropsDimGroup>> layerProps;
  if (mLayer)
    layerProps.emplace(props, KyDbOpenMode::eForWrite);
  std::optional<KyDbOpenGuard<KyDbDimStyleTableRecord>> host;
  if (mArrowSize || mTextHeight)
    host.emplace(hostId, KyDbOpenMode::eForWrite);
  std::optional<KyDbOpenGuard<QorDbDimensionStyle>> style;
  if (made)
    style.emplace(id, KyDbOpenMode::eForWrite);
  for (Kymo::ErrorStatus es :
       {layerProps ? layerProps->status() : Kymo::eOk, host ? host->status() : Kymo::eOk,
        style ? style->status() : Kymo::eOk})
    if (es != Kymo::eOk)
      return es;

  // The values were checked when set, so the host takes them.
  if (mArrowSize)
    (*host)->setDimasz(*mArrowSize);
  if (mTextHeight)
    (*host)->setDimtxt(*mTextHeight);
  if (mLayer)
    (*layerProps)->setLayer(*mLayer);
  if (style)
    return (*style)->setChainCount(mChainCount);
  auto fresh = std::make_unique<QorDbDimensionStyle>();
  fresh->setChainCount(mChainCount);
  return styles.setAt(mStyleName.c_str(), std::move(fresh));
}
