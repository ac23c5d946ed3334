// QorSpaceDialogsTest.h - what the tests of the space dialogs and sheets
// share: spaces and space styles in the drawing, the modify prompt answered
// beside its dialog, and the driver that plays the user.
#pragma once
#include <deque>
#include <string>

#include "KyWinDriver.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeRing.h"

class QorSpaceDialogsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  static std::string h(KyDbObjectId id) { return "#" + id.handle().text(); }

  /// A style of the sizes (areas in square millimetres, 0: no limit) in the
  /// category.
  KyDbObjectId addStyle(const std::string& name, const std::string& category = "",
                        QorSpaceStyleData::Measure measure = QorSpaceStyleData::kArea,
                        double minimum = 0.0, double maximum = 0.0)
  {
    QorDictSpaceStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbSpaceStyle>();
    style->setObjectDefaults(drawing());
    style->setCategoryName(category);
    EXPECT_EQ(style->setSize(measure, QorSpaceStyleData::kMaximum, maximum), Kymo::eOk);
    EXPECT_EQ(style->setSize(measure, QorSpaceStyleData::kMinimum, minimum), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name.c_str(), std::move(style), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId standardStyle() const
  {
    QorDictSpaceStyle styles(drawing());
    return styles.isValid(false) ? styles.getStandardRecordId() : KyDbObjectId();
  }
  /// A rectangular space from (x, 0), of the standard style without one given.
  KyDbObjectId addSpace(double x, double length, double width, double height = 2500.0,
                        KyDbObjectId style = {})
  {
    auto space = std::make_unique<QorDbSpace>();
    space->setDatabaseDefaults(drawing());
    QorGeProfile outline;
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{x, 0}, {x + length, 0}, {x + length, width}, {x, width}}));
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(space->setHeight(height), Kymo::eOk);
    EXPECT_EQ(space->setStyleId(style.isNull() ? standardStyle() : style), Kymo::eOk);
    return add(std::move(space));
  }
  struct SpaceSize {
    double length, width, height, ceiling, floor;
  };
  SpaceSize sizeOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForRead);
    if (!space)
      return {-1, -1, -1, -1, -1};
    return {space->length(), space->width(), space->height(), space->ceilingThickness(),
            space->floorThickness()};
  }

  /// The answers, but first the text a dialog queued at the command line,
  /// as the host's command line reads it.
  class QueuedFirst : public QorPromptTestInput {
  public:
    QueuedFirst(std::deque<std::string> answers, KyApDocument* document)
        : QorPromptTestInput(std::move(answers)), mDocument(document)
    {
    }
    std::optional<std::string> answer(const std::string& prompt) override
    {
      if (!mDocument->hasQueuedText())
        return QorPromptTestInput::answer(prompt);
      asked.push_back(prompt);
      std::string queued = mDocument->takeQueuedText();
      return queued.substr(0, queued.find('\n'));
    }

  private:
    KyApDocument* mDocument;
  };
  /// "-QorSpaceModify" on the spaces with the answers after the selection;
  /// what it printed, then each prompt it asked.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    answers.push_front("");
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front(h(*it));
    QueuedFirst input(std::move(answers), mDocument);
    command("-QorSpaceModify")->function();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
};
