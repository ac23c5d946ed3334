// QorZelmWizardData.cpp - the wizard's data, its checks and its commit.
#include "QorZelmWizardData.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyDbObject.h"
#include "QorDbDimensionStyle.h"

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
  mArrowhead = arrowhead;
  return Kymo::eOk;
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
  mColour = colour;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDimStyleWizardData::setLayer(const std::string& layer)
{
  mLayer = layer;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDimStyleWizardData::commit(KyDbDatabase* database)
{
  if (mStyleName.empty())
    return Kymo::eInvalidInput;
  QorDictDimensionStyle styles(database);
  if (!styles.isValid())
    return Kymo::eNoDatabase;
  KyDbObjectId id;
  if (styles.getAt(mStyleName.c_str(), id) != Kymo::eOk) {
    auto style = std::make_unique<QorDbDimensionStyle>();
    style->setChainCount(mChainCount);
    return styles.setAt(mStyleName.c_str(), std::move(style));
  }
  QorDbDimensionStyle* style = nullptr;
  if (auto es = QorDbDimensionStyle::open(style, id, KyDbOpenMode::eForWrite); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = style->setChainCount(mChainCount);
  style->close();
  return es;
}
