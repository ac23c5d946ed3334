// QorUiScrDimStyle.cpp - the keyword level of one dimension style.
#include "QorUiScrDimStyle.h"

#include "KyDbObject.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorTazmirApp.h"
#include "QorUiCmdDimension.h"
#include "QorUiKeyWordCommander.h"
#include "QorUiPrBase.h"
#include "QorUiScrDispPropDimGroup.h"

namespace {

constexpr unsigned kStyleLevelText = 30522;
constexpr unsigned kChainCountText = 30479;

constexpr QorKWCRow<QorUiScrDimStyle> kStyleLevel[] = {
    {30549, "Name", 30535, &QorUiScrDimStyle::onName},
    {30544, "Description", 30530, &QorUiScrDimStyle::onDescription},
    {30541, "Chain", 30527, &QorUiScrDimStyle::onChain},
    {30545, "Representation", 30531, &QorUiScrDimStyle::onRepresentation},
};

} // namespace

QorUiScrDimStyle::QorUiScrDimStyle() : QorUiScrStyle(new QorDictDimensionStyle(), false, nullptr) {}

std::unique_ptr<QorDict> QorUiScrDimStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictDimensionStyle>(database);
}

void QorUiScrDimStyle::editStyle(KyDbObjectId* id)
{
  if (!id)
    return;
  KyDbOpenGuard<QorDbDimensionStyle> style(*id, KyDbOpenMode::eForWrite);
  if (!style)
    return;
  mStyle = style.get();
  qorRunKeyWordLevel<QorUiScrDimStyle>(*this, kStyleLevelText, kStyleLevel);
  mStyle = nullptr;
}

int QorUiScrDimStyle::onName()
{
  return renameStyle(mStyle) == Kymo::eOk ? 0 : 2;
}

int QorUiScrDimStyle::onDescription()
{
  return editDescription(mStyle) == Kymo::eOk ? 0 : 2;
}

int QorUiScrDimStyle::onChain()
{
  QorUiPrIntDef prompt(qorTazmirLoadString(kChainCountText).c_str(), nullptr, kQorInRange,
                       mStyle->chainCount());
  prompt.setRange(QorDimStyleData::kMinChains, QorDimStyleData::kMaxChains);
  if (prompt.acquire() != kQorPromptValue)
    return 2;
  mStyle->setChainCount(prompt.value());
  return 0;
}

int QorUiScrDimStyle::onRepresentation()
{
  QorUiScrDispPropDimGroup editor(mStyle->chainCount());
  KyDbObjectId props;
  editor.selectDispProps(QorDbDimensionGroup::desc(), mStyle, props);
  return editor.edit(props);
}

void qorCmdDimStyleCommandLine()
{
  if (qorDimRefusedAsNewer())
    return;
  QorUiScrDimStyle screen;
  screen.run();
}
