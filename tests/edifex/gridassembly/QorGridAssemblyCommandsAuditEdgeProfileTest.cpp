// QorGridAssemblyCommandsAuditEdgeProfileTest.cpp - what the end of an
// edge-profile edit does with the record its editor reported: purged from
// the style dictionary of the edited object's kind once nothing uses it.
#include <memory>
#include <string>

#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiGridAssemblyEdgeProfEditorCmdHandler.h"

namespace {

/// The handler's steps around the end of an edit, run one by one.
class EdgeProfileEndProbe : public QorUiGridAssemblyEdgeProfEditorCmdHandler {
public:
  using QorUiGridAssemblyEdgeProfEditorCmdHandler::purgeResult;
  using QorUiGridAssemblyEdgeProfEditorCmdHandler::rememberResult;
};

enum class EdgeProfKind { kWall, kUnit, kWindowAssembly, kLine };

class QorGaEdgeProfileEndAuditTest : public QorEdifexDocumentTest {
protected:
  static std::unique_ptr<QorDict> stylesOf(EdgeProfKind kind, KyDbDatabase* db)
  {
    if (kind == EdgeProfKind::kUnit)
      return std::make_unique<QorDictCurtainWallUnitStyle>(db);
    if (kind == EdgeProfKind::kWindowAssembly)
      return std::make_unique<QorDictWindowAssemblyStyle>(db);
    return std::make_unique<QorDictCurtainWallLayoutStyle>(db);
  }
  /// An object of the kind in the drawing, of the style; its id.
  KyDbObjectId addObject(EdgeProfKind kind, KyDbObjectId styleId)
  {
    if (kind == EdgeProfKind::kLine)
      return add(std::make_unique<KyDbLine>(KyGePoint3d::kOrigin, KyGePoint3d(1000, 0, 0)));
    std::unique_ptr<QorDbGridAssembly> object;
    if (kind == EdgeProfKind::kWall)
      object = std::make_unique<QorDbCurtainWallLayout>();
    else if (kind == EdgeProfKind::kUnit)
      object = std::make_unique<QorDbCurtainWallUnit>();
    else
      object = std::make_unique<QorDbWindowAssembly>();
    const KyDbObjectId id = add(std::move(object));
    KyDbOpenGuard<QorDbGridAssembly> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setStyleId(styleId), Kymo::eOk);
    return id;
  }
  /// An edge-profile editor record of the drawing that reports `reported`; its id.
  KyDbObjectId addEditorRecord(KyDbObjectId reported)
  {
    auto editor = std::make_unique<QorDbGridAssemblyEdgeProfileEditor>();
    EXPECT_EQ(editor->setReportedId(reported), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(drawing()->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(named->setAt("*", std::move(editor), id), Kymo::eOk);
    return id;
  }
  static void erase(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
};

TEST_F(QorGaEdgeProfileEndAuditTest, TheReportedStyleIsPurgedFromItsKindsDictionaryOnlyWhenUnused)
{
  const struct {
    const char* name;
    EdgeProfKind kind;
    bool objectUsesIt; // the edited object is of the reported style
    bool reported;     // the editor reports the style at all
    bool purged;
  } cases[] = {
      {"curtain wall, style left unused", EdgeProfKind::kWall, false, true, true},
      {"unit, style left unused", EdgeProfKind::kUnit, false, true, true},
      {"window assembly, style left unused", EdgeProfKind::kWindowAssembly, false, true, true},
      {"unit still of the style", EdgeProfKind::kUnit, true, true, false},
      {"window assembly still of the style", EdgeProfKind::kWindowAssembly, true, true, false},
      {"nothing reported", EdgeProfKind::kUnit, false, false, false},
      {"no grid assembly", EdgeProfKind::kLine, false, true, false},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QorDict> styles = stylesOf(c.kind, drawing());
    ASSERT_TRUE(styles->isValid());
    const std::string spareName = "Spare " + std::to_string(++round);
    KyDbObjectId spare;
    ASSERT_EQ(styles->setAt(spareName.c_str(), styles->createRecord(), &spare), Kymo::eOk);
    const KyDbObjectId object =
        addObject(c.kind, c.objectUsesIt ? spare : styles->getStandardRecordId());
    EdgeProfileEndProbe handler;
    handler.editedObject = object;
    handler.editorId = addEditorRecord(c.reported ? spare : KyDbObjectId());
    ASSERT_TRUE(handler.rememberResult());
    EXPECT_EQ(handler.resultId(), c.reported ? spare : KyDbObjectId());
    // The edit has ended: its editor record is gone before the purge.
    erase(handler.editorId);
    EXPECT_EQ(handler.purgeResult(), c.purged);
    EXPECT_EQ(styles->has(spareName.c_str()), !c.purged);
  }
}

TEST_F(QorGaEdgeProfileEndAuditTest, AnEditorRecordOfAnotherKindReportsNothing)
{
  QorDictCurtainWallUnitStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  EdgeProfileEndProbe handler;
  handler.editedObject = addObject(EdgeProfKind::kUnit, styles.getStandardRecordId());
  handler.editorId = handler.editedObject; // opens, but as no editor record
  EXPECT_FALSE(handler.rememberResult());
  EXPECT_TRUE(handler.resultId().isNull());
  EXPECT_FALSE(handler.purgeResult()) << "with nothing noted, nothing is purged";
}

} // namespace
