// QorUiScrSpaceStyle.cpp - the keyword menu of one space style and its
// three sizes, areas in the drawing's area unit.
#include "QorUiScrSpaceStyle.h"

#include <functional>
#include <string>

#include "EdifexApp.h"
#include "KyErrorStatusWords.h"
#include "QorDbSpaceStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexStyles.h"
#include "QorKeywordArray.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"

namespace {

// Edits one space style from the command line through a repeating keyword menu. editStyle opens
// the style for write, parks it in mStyle for the helpers, and sends each keyword to a rename, a
// description edit or one of three measures. The measures share scrSpaceAskMeasure, which asks
// nominal, minimum and maximum through a prompt factory and hands each answer to a store callback
// before asking the next. Areas are converted to and from display units on the way, while lengths
// and widths pass unchanged.
enum ScrSpaceStyleText : unsigned {
  kScrSpaceMenuText = 6088,
  kScrSpaceAreaSuffix = 3615,
  kScrSpaceRefused = 6089,
};

// The values are matched against the row found in the keyword menu, so their order must stay that
// of the menu.add calls in editStyle.
enum ScrSpaceRow : int {
  kScrSpaceName,
  kScrSpaceDescription,
  kScrSpaceArea,
  kScrSpaceLength,
  kScrSpaceWidth
};

/// The prompt texts of one measure's nominal, minimum and maximum, and whether
/// the minimum and maximum are kept on their side of the nominal.
struct ScrSpaceMeasure {
  unsigned nominal, minimum, maximum;
  bool ranged;
};
constexpr ScrSpaceMeasure kScrSpaceAreaTexts{3616, 3614, 3613, true};
constexpr ScrSpaceMeasure kScrSpaceLengthTexts{5790, 5789, 5788, true};
constexpr ScrSpaceMeasure kScrSpaceWidthTexts{6799, 6801, 6800, false};

std::string scrSpaceAreaSuffix()
{
  // The resource text is the fallback for when the drawing's setup object can't be opened;
  // otherwise the setup's own suffix replaces it.
  std::string suffix = qorEdifexText(kScrSpaceAreaSuffix);
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead)) {
    suffix = setUp->areaSuffix();
    setUp->close();
  }
  return suffix;
}

/// One value asked with its current one the default and stored; false when
/// the prompt was cancelled or the style refused the value (said).
template <class Prompt, class Store> bool scrSpaceAskValue(Prompt& ask, Store store)
{
  if (ask.acquire() != kQorPromptValue)
    return false;
  // The store callback's status decides: a refusal is printed with its status words and ends the
  // measure, so later bounds aren't asked.
  if (const Kymo::ErrorStatus es = store(ask.value()); es != Kymo::eOk) {
    qorPrintMessage(qorEdifexAppName(), kScrSpaceRefused, kymoErrorStatusWords(es));
    return false;
  }
  return true;
}

/// The nominal, then the minimum and maximum, each prompt made by `make`
/// from its text, kind and default.
template <class Make>
int scrSpaceAskMeasure(const ScrSpaceMeasure& texts, const double (&current)[3], Make make,
                       const std::function<Kymo::ErrorStatus(int, double)>& store)
{
  // The first argument of store is the bound: 0 nominal, 1 minimum, 2 maximum, the same order as
  // in `current`.
  auto nominal = make(texts.nominal, kQorPositive, current[0]);
  if (!scrSpaceAskValue(*nominal, [&](double v) { return store(0, v); }))
    return 3;
  // The ranges below are built from the value just entered, not from the old nominal in
  // current[0].
  const double entered = nominal->value();
  auto minimum = make(texts.minimum, texts.ranged ? kQorInRange : kQorPositive, current[1]);
  // With a nominal of 20 entered, a ranged minimum must lie in 0 to 20.
  if (texts.ranged)
    minimum->setRange(0.0, entered);
  if (!scrSpaceAskValue(*minimum, [&](double v) { return store(1, v); }))
    return 3;
  auto maximum = make(texts.maximum, texts.ranged ? kQorInRange : kQorPositive, current[2]);
  // With the same nominal of 20, the maximum runs from 20 up to 1e300, which stands for no upper
  // limit.
  if (texts.ranged)
    maximum->setRange(entered, 1e300);
  if (!scrSpaceAskValue(*maximum, [&](double v) { return store(2, v); }))
    return 3;
  return 0;
}

/// A distance prompt of the text with the default.
auto scrSpaceDistance()
{
  return [](unsigned text, int kind, double value) {
    return std::make_unique<QorUiPromptDistDef>(qorEdifexText(text).c_str(), nullptr, kind, value);
  };
}

} // namespace

QorUiScrSpaceStyle::QorUiScrSpaceStyle() : QorUiScrStyle(new QorDictSpaceStyle(), false, nullptr) {}

std::unique_ptr<QorDict> QorUiScrSpaceStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictSpaceStyle>(database);
}

void QorUiScrSpaceStyle::editStyle(KyDbObjectId* id)
{
  QorDbSpaceStyle* style = nullptr;
  // A null id is tested first because the open call dereferences it.
  if (!id || qorOpenSpaceStyle(style, *id, KyDbOpenMode::eForWrite) != Kymo::eOk || !style)
    return;
  // The edit helpers reach the open style through this member, so it is valid only until the loop
  // ends.
  mStyle = style;
  QorKeywordArray menu(qorEdifexAppName().c_str());
  menu.add(5560u, "Name", 4967u, 1, 1);
  menu.add(5557u, "Description", 4964u, 1, 1);
  menu.add(5556u, "Area", 4963u, 1, 1);
  menu.add(5559u, "Length", 4966u, 1, 1);
  menu.add(5561u, "Width", 4968u, 1, 1);
  std::string list, keywords;
  menu.bracketList(list);
  menu.keywordString(keywords);
  const std::string prompt = qorEdifexText(kScrSpaceMenuText) + " " + list;
  // One style stays open for write across all rounds. The measures' return codes are ignored, so
  // cancelling inside one leads back to this menu.
  for (;;) {
    QorUiPrKeyWord ask(prompt.c_str(), keywords.c_str());
    ask.setAllowNone(1);
    int row = -1;
    // An empty answer, a cancel or a keyword the menu doesn't know ends the editing.
    if (ask.acquire() != kQorPromptValue || !ask.keyword() || !menu.findGlobal(ask.keyword(), row))
      break;
    switch (row) {
    case kScrSpaceName:
      renameStyle(mStyle);
      break;
    case kScrSpaceDescription:
      editDescription(mStyle);
      break;
    case kScrSpaceArea:
      editAreas();
      break;
    case kScrSpaceLength:
      editLengths();
      break;
    case kScrSpaceWidth:
      editWidths();
      break;
    default:
      break;
    }
  }
  // Cleared before the close so that no pointer to a closed style is left behind.
  mStyle = nullptr;
  style->close();
}

int QorUiScrSpaceStyle::editAreas()
{
  const std::string suffix = scrSpaceAreaSuffix();
  // The defaults are shown in display units, so the store callback below has to convert each
  // answer back before setSize.
  const double current[3] = {QorDbSpaceStyle::areaInDisplayUnits(mStyle->nominalArea()),
                             QorDbSpaceStyle::areaInDisplayUnits(mStyle->minimumArea()),
                             QorDbSpaceStyle::areaInDisplayUnits(mStyle->maximumArea())};
  // Captures by reference are fine here, since the factory is used only during the
  // scrSpaceAskMeasure call below.
  const auto make = [&](unsigned text, int kind, double value) {
    const std::string shown = qorEdifexText(text) + " " + suffix;
    auto ask = std::make_unique<QorUiPromptDoubleDef>(shown.c_str(), nullptr, kind, value);
    ask->units = 2;
    return ask;
  };
  return scrSpaceAskMeasure(kScrSpaceAreaTexts, current, make, [this](int bound, double value) {
    return mStyle->setSize(QorSpaceStyleData::kArea, bound,
                           QorDbSpaceStyle::areaFromDisplayUnits(value));
  });
}

int QorUiScrSpaceStyle::editLengths()
{
  // Lengths go to the distance prompts and back to setSize as they are, without the conversion
  // areas need.
  const double current[3] = {mStyle->nominalLength(), mStyle->minimumLength(),
                             mStyle->maximumLength()};
  return scrSpaceAskMeasure(kScrSpaceLengthTexts, current, scrSpaceDistance(),
                            [this](int bound, double value) {
                              return mStyle->setSize(QorSpaceStyleData::kLength, bound, value);
                            });
}

int QorUiScrSpaceStyle::editWidths()
{
  const double current[3] = {mStyle->nominalWidth(), mStyle->minimumWidth(),
                             mStyle->maximumWidth()};
  return scrSpaceAskMeasure(kScrSpaceWidthTexts, current, scrSpaceDistance(),
                            [this](int bound, double value) {
                              return mStyle->setSize(QorSpaceStyleData::kWidth, bound, value);
                            });
}

void qorCmdSpaceStyleCommandLine()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiScrSpaceStyle screen;
  screen.run();
}
