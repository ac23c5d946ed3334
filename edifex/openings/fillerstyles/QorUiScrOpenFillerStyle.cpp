// QorUiScrOpenFillerStyle.cpp - the menus of the command-line door and
// window style editors.
#include "QorUiScrOpenFillerStyle.h"

#include <cstdio>
#include <string>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyEdUi.h"
#include "QorDbAccessUtils.h"
#include "QorKeywordArray.h"
#include "QorOpeningShape.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"

namespace {

constexpr unsigned kScrDimMenuText = 6094, kScrSizeMenuText = 6095;
constexpr unsigned kScrFrameWidthPrompt = 4289, kScrFrameDepthPrompt = 4288;
constexpr unsigned kScrAutoDepthKeywords = 5617, kScrAutoDepthKeyword = 5618;
constexpr unsigned kScrAutoDepthSaid = 4290;
constexpr unsigned kScrSizeWidthPrompt = 4146, kScrSizeHeightPrompt = 4145;
constexpr unsigned kScrSizeLeafPrompt = 4147, kScrSizeRisePrompt = 4148;
constexpr unsigned kScrSizeHeading = 6329, kScrSizeChoosePrompt = 6326;
constexpr unsigned kScrSizeLeafSuffix = 6327, kScrSizeRiseSuffix = 6328;
constexpr unsigned kScrSizeEditTitle = 6616, kScrSizeRemoveTitle = 6617;
constexpr unsigned kScrNoProfile = 9648;

// The rows of the style menu, the dimensions menu and the sizes menu.
enum ScrStyleRow : int { kScrName, kScrDescription, kScrDims, kScrType, kScrSizes };
enum ScrDimRow : int { kScrFrame, kScrSecond, kScrThird };
enum ScrSizeRow : int { kScrSizeAdd, kScrSizeEdit, kScrSizeRemove };

void scrSay(unsigned id)
{
  kyutPrintf("%s", qorEdifexText(id).c_str());
}

/// A length, asked with the current value as the default; none when cancelled.
std::optional<double> scrAskLength(unsigned message, int kind, double current)
{
  QorUiPrDistDef ask(qorEdifexText(message).c_str(), nullptr, kind, current);
  if (ask.acquire() != kQorPromptValue)
    return std::nullopt;
  return ask.value();
}

std::string scrLength(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

} // namespace

QorUiScrOpenFillerStyle::QorUiScrOpenFillerStyle(QorDict* styles, const QorScrStyleForm& form)
    : QorUiScrStyle(styles, false, nullptr), mForm(form)
{
}

bool QorUiScrOpenFillerStyle::took(Kymo::ErrorStatus status) const
{
  if (status == Kymo::eOk)
    return true;
  scrSay(mForm.valueRefused);
  return false;
}

bool QorUiScrOpenFillerStyle::typeAllowed(int type, int shape) const
{
  return qorIsTypeValidForShape(mForm.kind, type, shape);
}

void QorUiScrOpenFillerStyle::editStyle(KyDbObjectId* id)
{
  if (!id)
    return;
  KyDbOpenGuard<QorDbOpenFillerStyle> style(*id, KyDbOpenMode::eForWrite);
  if (!style || style->kind() != mForm.kind)
    return;
  mStyle = style.get();
  updateShapeFlags();
  const QorKeywordArray menu = qorWallStyleMenu(mForm.styleRows);
  while (const std::optional<int> row = qorAskWallStyleMenu(mForm.styleMenuText, menu)) {
    switch (*row) {
    case kScrName:
      renameStyle(mStyle);
      break;
    case kScrDescription:
      editDescription(mStyle);
      break;
    case kScrDims:
      editDimensions();
      break;
    case kScrType:
      editType();
      break;
    case kScrSizes:
      editStandardSizes();
      break;
    default:
      break;
    }
  }
  mStyle = nullptr;
}

void QorUiScrOpenFillerStyle::updateShapeFlags()
{
  mHasRise = QorOpeningShape(mStyle->shapeCode(), 1.0, 1.0, 0.0, 0.0, 0.0, 1).hasRise();
  mHasLeaf = qorTypeHasLeaf(mForm.kind, mStyle->type());
}

void QorUiScrOpenFillerStyle::editDimensions()
{
  const QorKeywordArray menu = qorWallStyleMenu(mForm.dimRows);
  while (const std::optional<int> row = qorAskWallStyleMenu(kScrDimMenuText, menu)) {
    if (*row == kScrFrame)
      editFrame();
    else if (*row == kScrSecond)
      editSecond();
    else if (*row == kScrThird)
      editThird();
  }
}

void QorUiScrOpenFillerStyle::editFrame()
{
  const std::optional<double> width =
      scrAskLength(kScrFrameWidthPrompt, kQorAnyValue, mStyle->frameWidth());
  if (!width)
    return;
  took(mStyle->setFrameWidth(*width));
  QorUiPrDistDef depth(qorEdifexText(kScrFrameDepthPrompt).c_str(),
                       qorEdifexText(kScrAutoDepthKeywords).c_str(), kQorNotNegative,
                       mStyle->frameDepth());
  const int result = depth.acquire();
  if (result == kQorPromptValue) {
    if (took(mStyle->setFrameDepth(depth.value())))
      mStyle->setAutoFrameDepth(false);
  } else if (result == kQorPromptKeyword && depth.keyword() &&
             qorEdifexText(kScrAutoDepthKeyword) == depth.keyword()) {
    // The depth typed before stays for the time the flag is switched off again.
    mStyle->setAutoFrameDepth(true);
    scrSay(kScrAutoDepthSaid);
  }
}

void QorUiScrOpenFillerStyle::editSecond()
{
  const QorScrStyleLength& width = mForm.secondWidth;
  const QorScrStyleLength& depth = mForm.secondDepth;
  const std::optional<double> given =
      scrAskLength(width.prompt, kQorPositive, (mStyle->*width.get)());
  if (!given)
    return;
  took((mStyle->*width.set)(*given));
  if (const auto value = scrAskLength(depth.prompt, kQorPositive, (mStyle->*depth.get)()))
    took((mStyle->*depth.set)(*value));
}

void QorUiScrOpenFillerStyle::editThird()
{
  const QorScrStyleLength& third = mForm.third;
  if (const auto value = scrAskLength(third.prompt, kQorPositive, (mStyle->*third.get)()))
    took((mStyle->*third.set)(*value));
}

int QorUiScrOpenFillerStyle::shapeNumber(int shape) const
{
  for (std::size_t i = 0; i < mForm.shapes.size(); ++i)
    if (mForm.shapes[i] == shape)
      return int(i) + 1;
  return 1;
}

void QorUiScrOpenFillerStyle::editType()
{
  scrSay(mForm.shapeHeading);
  for (int i = 0; i < mForm.listedShapes; ++i)
    kyutPrintf("%3d.  %s\n", i + 1, QorOpeningShape::name(mForm.shapes[std::size_t(i)]));
  // A profile-based style's number lies past the typed ones: Enter keeps it.
  QorUiPrIntDef askShape(qorEdifexText(mForm.shapePrompt).c_str(), nullptr, kQorInRange,
                         shapeNumber(mStyle->shapeCode()));
  askShape.setRange(1, mForm.typedShapes);
  if (askShape.acquire() != kQorPromptValue)
    return;
  const int number = askShape.value();
  if (number < 1 || number > int(mForm.shapes.size()))
    return;
  const int shape = mForm.shapes[std::size_t(number - 1)];
  const int current = mStyle->type();
  const int defaultType =
      current >= 1 && current <= mForm.lastChosenType && typeAllowed(current, shape) ? current : 1;
  scrSay(mForm.typeHeading);
  for (int type = 1; type <= int(mForm.typeTexts.size()); ++type) {
    char mark[16] = "   *   ";
    if (typeAllowed(type, shape))
      std::snprintf(mark, sizeof(mark), "%4d.  ", type);
    kyutPrintf("%s%s\n", mark, qorEdifexText(mForm.typeTexts[std::size_t(type - 1)]).c_str());
  }
  for (;;) {
    QorUiPrIntDef askType(qorEdifexText(mForm.typePrompt).c_str(), nullptr, kQorInRange,
                          defaultType);
    askType.setRange(1, mForm.lastChosenType);
    if (askType.acquire() != kQorPromptValue)
      return;
    if (!typeAllowed(askType.value(), shape)) {
      scrSay(mForm.typeRefused);
      continue;
    }
    if (shape == QorOpeningShape::kCustom && mStyle->profileId().isNull()) {
      scrSay(kScrNoProfile);
      return;
    }
    // Both at once: the new type may not suit the old shape, nor the old type the new one.
    took(mStyle->setTypeAndShape(askType.value(), shape));
    updateShapeFlags();
    return;
  }
}

void QorUiScrOpenFillerStyle::editStandardSizes()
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

void QorUiScrOpenFillerStyle::editSizes(QorStdSizeCollection& sizes)
{
  sizes.sort();
  QorKeywordArray menu = qorWallStyleMenu(mForm.sizeRows);
  for (;;) {
    menu.setEnabled(sizes.count() > 0 ? 1 : 0, kScrSizeEdit, kScrSizeRemove);
    const std::optional<int> row = qorAskWallStyleMenu(kScrSizeMenuText, menu);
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

bool QorUiScrOpenFillerStyle::editSizeValues(QorStdSizeRecord& size)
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
    const std::optional<double> given = scrAskLength(value.prompt, kQorPositive, value.current);
    if (!given)
      return false;
    took((size.*value.set)(*given));
  }
  return true;
}

std::optional<int> QorUiScrOpenFillerStyle::chooseStandardSize(const QorStdSizeCollection& sizes,
                                                               unsigned title)
{
  scrSay(kScrSizeHeading);
  for (int i = 0; i < sizes.count(); ++i) {
    const QorStdSizeRecord* size = sizes.at(i);
    std::string text = scrLength(size->width()) + "  X  " + scrLength(size->height());
    if (mHasLeaf)
      text += qorWallStyleText(kScrSizeLeafSuffix, scrLength(size->leaf()));
    if (mHasRise)
      text += qorWallStyleText(kScrSizeRiseSuffix, scrLength(size->rise()));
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
