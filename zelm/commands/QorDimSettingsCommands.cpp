// QorDimSettingsCommands.cpp - one question each, its answer written back.
#include "QorDimSettingsCommands.h"

#include <functional>

#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorKeywordArray.h"
#include "QorShortcuts.h"
#include "QorTazmirApp.h"
#include "QorUiCmdDimension.h"
#include "QorZelmDatabaseData.h"

namespace {

constexpr unsigned kImmediateQuestion = 30490;
constexpr unsigned kMarkersQuestion = 30485;
constexpr unsigned kPointModeQuestion = 30501;
constexpr unsigned kNoSettingsForMarkers = 30817;
constexpr unsigned kNoSettingsForPointMode = 30818;

/// One switch of the drawing's settings.
using Setting = int QorZelmDrawingSettings::*;

/// Two keywords of the module's texts, the one at `defaultIndex` offered.
QorKeywordArray twoKeywords(unsigned firstLocal, const char* first, unsigned firstShown,
                            unsigned secondLocal, const char* second, unsigned secondShown,
                            int defaultIndex)
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  keywords.add(firstLocal, first, firstShown, 1, 1);
  keywords.add(secondLocal, second, secondShown, 1, 1);
  keywords.setDefault(defaultIndex);
  return keywords;
}

/// The index of the keyword answered, -1 for none.
int ask(unsigned questionId, const QorKeywordArray& keywords)
{
  const std::string question = qorTazmirLoadString(questionId);
  return qorAskKeywordIndex(keywords,
                            [&](const std::string& list) { return question + " " + list + " "; });
}

/// Asks with the keywords made for the current value and writes the answer
/// (`on` of the index answered); a drawing without settings gets the warning.
void switchSetting(Setting setting, unsigned questionId, unsigned noSettingsText,
                   const std::function<QorKeywordArray(bool on)>& keywords,
                   const std::function<bool(int index)>& on)
{
  KyDbDatabase* db = qorWorkingDatabase();
  QorZelmDatabaseData* data = QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForRead, db);
  if (!data) {
    if (noSettingsText != 0)
      qorShowWarning(qorTazmirLoadString(noSettingsText).c_str());
    return;
  }
  QorZelmDrawingSettings settings = data->settings();
  data->close();
  const int index = ask(questionId, keywords(settings.*setting != 0));
  if (index < 0)
    return;
  settings.*setting = on(index) ? 1 : 0;
  if (QorZelmDatabaseData* written =
          QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, db)) {
    written->setSettings(settings);
    written->close();
  }
}

QorKeywordArray yesNo(bool on)
{
  // The question offers the change: "No" while the switch is on.
  return twoKeywords(30465, "Yes", 30440, 30449, "No", 30424, on ? 1 : 0);
}

bool firstChosen(int index)
{
  return index == 0;
}

} // namespace

void qorCmdDimImmedUpdate()
{
  if (!qorDimRefusedAsNewer())
    switchSetting(&QorZelmDrawingSettings::immediateUpdate, kImmediateQuestion, 0, yesNo,
                  firstChosen);
}

void qorCmdDimPointMarkers()
{
  if (!qorDimRefusedAsNewer())
    switchSetting(&QorZelmDrawingSettings::pointMarkers, kMarkersQuestion, kNoSettingsForMarkers,
                  yesNo, firstChosen);
}

void qorCmdDimPointMode()
{
  if (qorDimRefusedAsNewer())
    return;
  const auto keywords = [](bool isStatic) {
    return twoKeywords(30457, "Static", 30432, 30462, "Translateable", 30437, isStatic ? 1 : 0);
  };
  switchSetting(&QorZelmDrawingSettings::staticPoints, kPointModeQuestion, kNoSettingsForPointMode,
                keywords, firstChosen);
}
