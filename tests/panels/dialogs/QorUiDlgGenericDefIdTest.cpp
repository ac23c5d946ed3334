// QorUiDlgGenericDefIdTest.cpp - the definition choice driven as the user
// drives it: differing ids of several objects preselect "*VARIES*", equal
// ids their own row, "none" on request, and the caller's list comes back as
// it was given whatever was chosen.
#include <gtest/gtest.h>

#include <memory>

#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgGenericDefId.h"

namespace {

// Each test gets a dictionary with two records, Brick at index 0 and Timber at index 1. mIds and
// mList are filled in the same step, so an index into mIds is also the row's place in the caller's
// list.
class QorUiDlgGenericDefIdTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    mStyles = std::make_unique<QorDict>("QOR_TEST_DEF_STYLES", QorDbDictRecord::desc(), nullptr,
                                        false, mDocument->database());
    ASSERT_TRUE(mStyles->isValid());
    for (const char* name : {"Brick", "Timber"}) {
      KyDbObjectId id;
      ASSERT_EQ(mStyles->setAt(name, mStyles->createRecord(), &id), Kymo::eOk);
      mIds.push_back(id);
      mList.append(name, id);
    }
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Reads until getAt fails, so a marker row the dialog had left in the list would show up as an
  // extra name.
  std::vector<std::string> listNames() const
  {
    std::vector<std::string> names;
    QorRmCString name;
    KyDbObjectId id;
    for (int i = 0; mList.getAt(i, name, id); ++i)
      names.emplace_back(name.c_str());
    return names;
  }
  QorPanelsResourceDir mResources;
  std::unique_ptr<QorDict> mStyles;
  std::vector<KyDbObjectId> mIds; // Brick, Timber
  QorStrObjIdList mList;
};

constexpr int kNoStyle = -1;
// One run of the dialog: objects are indexes into mIds, so {0, 1} means two objects with differing
// styles and {1, 1} two that share Timber.
struct ChoiceCase {
  const char* name;
  std::vector<int> objects; // indexes of the objects' styles
  bool addNone;
  const char* chosen; // the row the user selects; empty: the preselection stays
  bool varies, none;
  int style; // the style chosen, kNoStyle for a marker
};
const ChoiceCase kChoiceCases[] = {
    {"differentIdsPreselectVaries", {0, 1}, false, "", true, false, kNoStyle},
    {"equalIdsPreselectTheirRow", {1, 1}, false, "", false, false, 1},
    {"oneObjectPreselectsItsRow", {0}, true, "", false, false, 0},
    {"aRowChosenAfterVaries", {0, 1}, true, "Timber", false, false, 1},
    {"noneChosen", {0}, true, "*NONE*", false, true, kNoStyle},
    {"variesChosenBackAfterARow", {0, 1}, true, "*VARIES*", true, false, kNoStyle},
};

class QorUiDlgGenericDefIdChoices : public QorUiDlgGenericDefIdTest,
                                    public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(QorUiDlgGenericDefIdChoices, TheChoiceAndTheListGivenBack)
{
  const ChoiceCase& c = GetParam();
  std::vector<KyDbObjectId> ids;
  for (int index : c.objects)
    ids.push_back(mIds[index]);
  {
    QorUiDlgGenericDefId dialog(nullptr, mList, ids, c.addNone);
    KyWinScript script;
    script.dialog(QorUiDlgGenericDefId::kTemplate);
    // A marker may already be the preselected row, so Brick is chosen first and the marker has to
    // be selected anew. For {0, 1} with *VARIES* the selection goes from varies to Brick and back.
    if (*c.chosen == '*')
      script.select(QorUiDlgGenericDefId::kList, "Brick");
    if (*c.chosen)
      script.select(QorUiDlgGenericDefId::kList, c.chosen);
    script.click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.isVariesSelected(), c.varies);
    EXPECT_EQ(dialog.isNoneSelected(), c.none);
    EXPECT_EQ(dialog.getSelectedId(), c.style == kNoStyle ? KyDbObjectId() : mIds[c.style]);
  }
  // Read after the dialog's block has ended, so the list is seen as the caller gets it once the
  // dialog is gone.
  EXPECT_EQ(listNames(), (std::vector<std::string>{"Brick", "Timber"}));
}

// The case name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Choices, QorUiDlgGenericDefIdChoices, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgGenericDefIdTest, ARenamedNoneEntryIsChosenAndRemovedByItsNewName)
{
  {
    QorUiDlgGenericDefId dialog(nullptr, mList, mIds[0], true);
    // Set before DoModal, so the row is listed under this text when the script looks for it. The
    // list check afterwards shows that the renamed row is taken out too.
    dialog.setNoneText("(no style)");
    KyWinScript()
        .dialog(QorUiDlgGenericDefId::kTemplate)
        .select(QorUiDlgGenericDefId::kList, "(no style)")
        .click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.isNoneSelected());
  }
  EXPECT_EQ(listNames(), (std::vector<std::string>{"Brick", "Timber"}));
}

TEST_F(QorUiDlgGenericDefIdTest, CancelGivesTheListBackToo)
{
  {
    QorUiDlgGenericDefId dialog(nullptr, mList, std::vector<KyDbObjectId>{mIds[0], mIds[1]}, true);
    KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate).click(IDCANCEL);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(listNames(), (std::vector<std::string>{"Brick", "Timber"}));
}

} // namespace
