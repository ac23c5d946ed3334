// QorUiScrDoorStyle.cpp - the menus of the command-line door style editor.
#include "QorUiScrDoorStyle.h"

#include <array>
#include <cstdio>
#include <string>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyEdUi.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"
#include "QorKeywordArray.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorWallStyleMenus.h"

namespace {

constexpr unsigned kScrDoorStyleMenuText = 6087, kScrDoorDimMenuText = 6094;
constexpr unsigned kScrDoorSizeMenuText = 6095;
constexpr unsigned kScrFrameWidthPrompt = 4289, kScrFrameDepthPrompt = 4288;
constexpr unsigned kScrAutoDepthKeywords = 5617, kScrAutoDepthKeyword = 5618;
constexpr unsigned kScrAutoDepthSaid = 4290;
constexpr unsigned kScrStopWidthPrompt = 6627, kScrStopDepthPrompt = 6626;
constexpr unsigned kScrThicknessPrompt = 6636;
constexpr unsigned kScrShapeHeading = 6668, kScrShapePrompt = 6665;
constexpr unsigned kScrTypeHeading = 6660, kScrTypePrompt = 6666, kScrTypeRefused = 6667;
constexpr unsigned kScrSizeWidthPrompt = 4146, kScrSizeHeightPrompt = 4145;
constexpr unsigned kScrSizeLeafPrompt = 4147, kScrSizeRisePrompt = 4148;
constexpr unsigned kScrSizeHeading = 6329, kScrSizeChoosePrompt = 6326;
constexpr unsigned kScrSizeLeafSuffix = 6327, kScrSizeRiseSuffix = 6328;
constexpr unsigned kScrSizeEditTitle = 6616, kScrSizeRemoveTitle = 6617;
constexpr unsigned kScrDoorValueRefused = 9647, kScrDoorNoProfile = 9648;

enum ScrDoorStyleRow : int {
  kScrDoorName,
  kScrDoorDescription,
  kScrDoorDims,
  kScrDoorType,
  kScrDoorSizes
};
constexpr QorWallStyleMenuRow kScrDoorStyleRows[] = {
    {5550, "Name", 4957}, {5546, "DEscription", 4953}, {5547, "DImensions", 4954},
    {5555, "Type", 4962}, {5552, "Standard", 4959},
};
enum ScrDoorDimRow : int { kScrDoorFrame, kScrDoorStop, kScrDoorThickness };
constexpr QorWallStyleMenuRow kScrDoorDimRows[] = {
    {5549, "Frame", 4956}, {5553, "Stop", 4960}, {5554, "Thickness", 4961}};
enum ScrDoorSizeRow : int { kScrSizeAdd, kScrSizeEdit, kScrSizeRemove };
constexpr QorWallStyleMenuRow kScrDoorSizeRows[] = {
    {5545, "Add", 4952}, {5548, "Edit", 4955}, {5551, "Remove", 4958}};

/// The shapes listed, by the number the user types; 8, the custom profile,
/// is accepted without being listed.
constexpr std::array<int, 8> kScrDoorShapes = {0, 2, 3, 5, 7, 10, 6, 13};
constexpr int kScrListedShapes = 7;
/// The text of each door type 1 to 20; only 1 to 17 can be chosen.
constexpr std::array<unsigned, 20> kScrDoorTypeTexts = {6674, 6661, 6675, 6662, 6663, 6678, 6679,
                                                        6680, 6657, 6658, 6672, 6664, 6676, 6677,
                                                        6669, 6673, 6671, 6656, 6670, 6659};
constexpr int kScrLastChosenType = 17;

void scrDoorSay(unsigned id)
{
  kyutPrintf("%s", qorEdifexText(id).c_str());
}

/// Says so when the style refused a value; true when it took it.
bool scrDoorTook(Kymo::ErrorStatus status)
{
  if (status == Kymo::eOk)
    return true;
  scrDoorSay(kScrDoorValueRefused);
  return false;
}

/// A length, asked with the current value as the default; none when cancelled.
std::optional<double> scrDoorAskLength(unsigned message, int kind, double current)
{
  QorUiPrDistDef ask(qorEdifexText(message).c_str(), nullptr, kind, current);
  if (ask.acquire() != kQorPromptValue)
    return std::nullopt;
  return ask.value();
}

std::string scrDoorLength(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

/// The number the shape is typed as: 8 for the custom profile, 1 for one not listed.
int scrDoorShapeNumber(int shape)
{
  for (std::size_t i = 0; i < kScrDoorShapes.size(); ++i)
    if (kScrDoorShapes[i] == shape)
      return int(i) + 1;
  return 1;
}

} // namespace

QorUiScrDoorStyle::QorUiScrDoorStyle()
    : QorUiScrStyle(new QorDictDoorStyle(qorWorkingDatabase()), false, nullptr)
{
}

std::unique_ptr<QorDict> QorUiScrDoorStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictDoorStyle>(database);
}

void QorUiScrDoorStyle::editStyle(KyDbObjectId* id)
{
  if (!id)
    return;
  KyDbOpenGuard<QorDbDoorStyle> style(*id, KyDbOpenMode::eForWrite);
  if (!style)
    return;
  mStyle = style.get();
  updateShapeFlags();
  const QorKeywordArray menu = qorWallStyleMenu(kScrDoorStyleRows);
  while (const std::optional<int> row = qorAskWallStyleMenu(kScrDoorStyleMenuText, menu)) {
    switch (*row) {
    case kScrDoorName:
      renameStyle(mStyle);
      break;
    case kScrDoorDescription:
      editDescription(mStyle);
      break;
    case kScrDoorDims:
      editDimensions();
      break;
    case kScrDoorType:
      editType();
      break;
    case kScrDoorSizes:
      editStandardSizes();
      break;
    default:
      break;
    }
  }
  mStyle = nullptr;
}

void QorUiScrDoorStyle::updateShapeFlags()
{
  mHasRise = QorOpeningShape(mStyle->shapeCode(), 1.0, 1.0, 0.0, 0.0, 0.0, 1).hasRise();
  mHasLeaf = QorDbDoorStyle::typeHasLeaf(mStyle->type());
}

void QorUiScrDoorStyle::editDimensions()
{
  const QorKeywordArray menu = qorWallStyleMenu(kScrDoorDimRows);
  while (const std::optional<int> row = qorAskWallStyleMenu(kScrDoorDimMenuText, menu)) {
    if (*row == kScrDoorFrame)
      editFrame();
    else if (*row == kScrDoorStop)
      editStop();
    else if (*row == kScrDoorThickness)
      editThickness();
  }
}

void QorUiScrDoorStyle::editFrame()
{
  const std::optional<double> width =
      scrDoorAskLength(kScrFrameWidthPrompt, kQorAnyValue, mStyle->frameWidth());
  if (!width)
    return;
  scrDoorTook(mStyle->setFrameWidth(*width));
  QorUiPrDistDef depth(qorEdifexText(kScrFrameDepthPrompt).c_str(),
                       qorEdifexText(kScrAutoDepthKeywords).c_str(), kQorNotNegative,
                       mStyle->frameDepth());
  const int result = depth.acquire();
  if (result == kQorPromptValue) {
    if (scrDoorTook(mStyle->setFrameDepth(depth.value())))
      mStyle->setAutoFrameDepth(false);
  } else if (result == kQorPromptKeyword && depth.keyword() &&
             qorEdifexText(kScrAutoDepthKeyword) == depth.keyword()) {
    // The depth typed before stays for the time the flag is switched off again.
    mStyle->setAutoFrameDepth(true);
    scrDoorSay(kScrAutoDepthSaid);
  }
}

void QorUiScrDoorStyle::editStop()
{
  const std::optional<double> width =
      scrDoorAskLength(kScrStopWidthPrompt, kQorPositive, mStyle->stopWidth());
  if (!width)
    return;
  scrDoorTook(mStyle->setStopWidth(*width));
  if (const auto depth = scrDoorAskLength(kScrStopDepthPrompt, kQorPositive, mStyle->stopDepth()))
    scrDoorTook(mStyle->setStopDepth(*depth));
}

void QorUiScrDoorStyle::editThickness()
{
  if (const auto thickness =
          scrDoorAskLength(kScrThicknessPrompt, kQorPositive, mStyle->doorThickness()))
    scrDoorTook(mStyle->setDoorThickness(*thickness));
}

void QorUiScrDoorStyle::editType()
{
  scrDoorSay(kScrShapeHeading);
  for (int i = 0; i < kScrListedShapes; ++i)
    kyutPrintf("  %d.  %s\n", i + 1, QorOpeningShape::name(kScrDoorShapes[std::size_t(i)]));
  QorUiPrIntDef askShape(qorEdifexText(kScrShapePrompt).c_str(), nullptr, kQorInRange,
                         scrDoorShapeNumber(mStyle->shapeCode()));
  askShape.setRange(1, int(kScrDoorShapes.size()));
  if (askShape.acquire() != kQorPromptValue)
    return;
  const int shape = kScrDoorShapes[std::size_t(askShape.value() - 1)];
  const int current = mStyle->type();
  const int defaultType = current >= 1 && current <= kScrLastChosenType &&
                                  QorDbDoorStyle::isTypeValidForShape(current, shape)
                              ? current
                              : 1;
  scrDoorSay(kScrTypeHeading);
  for (int type = 1; type <= int(kScrDoorTypeTexts.size()); ++type) {
    char mark[16] = "   *   ";
    if (QorDbDoorStyle::isTypeValidForShape(type, shape))
      std::snprintf(mark, sizeof(mark), "%4d.  ", type);
    kyutPrintf("%s%s\n", mark, qorEdifexText(kScrDoorTypeTexts[std::size_t(type - 1)]).c_str());
  }
  for (;;) {
    QorUiPrIntDef askType(qorEdifexText(kScrTypePrompt).c_str(), nullptr, kQorInRange, defaultType);
    askType.setRange(1, kScrLastChosenType);
    if (askType.acquire() != kQorPromptValue)
      return;
    if (!QorDbDoorStyle::isTypeValidForShape(askType.value(), shape)) {
      scrDoorSay(kScrTypeRefused);
      continue;
    }
    if (shape == QorOpeningShape::kCustom && mStyle->profileId().isNull()) {
      scrDoorSay(kScrDoorNoProfile);
      return;
    }
    // Both at once: the new type may not suit the old shape, nor the old type the new one.
    scrDoorTook(mStyle->setTypeAndShape(askType.value(), shape));
    updateShapeFlags();
    return;
  }
}

void QorUiScrDoorStyle::editStandardSizes()
{
  KyDbObjectId sizesId;
  if (mStyle->standardSizesId(sizesId) == Kymo::eOk) {
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForWrite);
    if (sizes)
      editSizes(*sizes);
    return;
  }
  QorStdSizeCollection fresh;
  editSizes(fresh);
  Kymo::ErrorStatus es = mStyle->attachNewStandardSizes(sizesId);
  if (es == Kymo::eOk) {
    KyDbOpenGuard<QorStdSizeCollection> attached(sizesId, KyDbOpenMode::eForWrite);
    es = attached ? attached->copyFrom(&fresh) : attached.status();
  }
  if (es != Kymo::eOk)
    qorTraceErrorStatus(es);
}

void QorUiScrDoorStyle::editSizes(QorStdSizeCollection& sizes)
{
  sizes.sort();
  QorKeywordArray menu = qorWallStyleMenu(kScrDoorSizeRows);
  for (;;) {
    menu.setEnabled(sizes.count() > 0 ? 1 : 0, kScrSizeEdit, kScrSizeRemove);
    const std::optional<int> row = qorAskWallStyleMenu(kScrDoorSizeMenuText, menu);
    if (!row)
      return;
    if (*row == kScrSizeAdd) {
      // An add cancelled part way would leave a size of nothing in the list.
      auto size = std::make_unique<QorStdSizeRecord>();
      if (!editSizeValues(*size))
        continue;
      // A size the list can't take stays the record's own, which goes with it.
      sizes.append(size);
      sizes.sort();
      continue;
    }
    const bool edit = *row == kScrSizeEdit;
    const std::optional<int> chosen =
        chooseStandardSize(sizes, edit ? kScrSizeEditTitle : kScrSizeRemoveTitle);
    if (!chosen)
      return;
    if (!edit) {
      sizes.remove(*chosen);
      continue;
    }
    if (QorStdSizeRecord* size = sizes.atForWrite(*chosen))
      editSizeValues(*size);
    sizes.sort();
  }
}

bool QorUiScrDoorStyle::editSizeValues(QorStdSizeRecord& size)
{
  using Setter = Kymo::ErrorStatus (QorStdSizeRecord::*)(double);
  struct Value {
    unsigned prompt;
    double current;
    Setter set;
    bool asked;
  };
  const Value values[] = {
      {kScrSizeWidthPrompt, size.width(), &QorStdSizeRecord::setWidth, true},
      {kScrSizeHeightPrompt, size.height(), &QorStdSizeRecord::setHeight, true},
      {kScrSizeLeafPrompt, size.leaf(), &QorStdSizeRecord::setLeaf, mHasLeaf},
      {kScrSizeRisePrompt, size.rise(), &QorStdSizeRecord::setRise, mHasRise},
  };
  for (const Value& value : values) {
    if (!value.asked)
      continue;
    const std::optional<double> given = scrDoorAskLength(value.prompt, kQorPositive, value.current);
    if (!given)
      return false;
    scrDoorTook((size.*value.set)(*given));
  }
  return true;
}

std::optional<int> QorUiScrDoorStyle::chooseStandardSize(const QorStdSizeCollection& sizes,
                                                         unsigned title)
{
  scrDoorSay(kScrSizeHeading);
  for (int i = 0; i < sizes.count(); ++i) {
    const QorStdSizeRecord* size = sizes.at(i);
    std::string text = scrDoorLength(size->width()) + "  X  " + scrDoorLength(size->height());
    if (mHasLeaf)
      text += qorWallStyleText(kScrSizeLeafSuffix, scrDoorLength(size->leaf()));
    if (mHasRise)
      text += qorWallStyleText(kScrSizeRiseSuffix, scrDoorLength(size->rise()));
    kyutPrintf("  %i.  %s \n", i + 1, text.c_str());
  }
  QorUiPrInt ask(
      qorWallStyleText(kScrSizeChoosePrompt, sizes.count(), qorEdifexText(title)).c_str(), nullptr,
      kQorInRange);
  ask.setRange(1, sizes.count());
  if (ask.acquire() != kQorPromptValue)
    return std::nullopt;
  return ask.value() - 1;
}

void qorCmdDoorStyleCommandLine()
{
  QorUiScrDoorStyle editor;
  editor.run();
}
