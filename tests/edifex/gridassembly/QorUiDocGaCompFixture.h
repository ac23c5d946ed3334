// QorUiDocGaCompFixture.h - a component editor's document over a copy of
// the standard curtain-wall style, with a sender view and a view that
// records every hint it hears.
#pragma once
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <utility>

#include "KyDbSymbolTable.h"
#include "KyWinClipboard.h"
#include "KyWinDriver.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDriverSteps.h"
#include "QorEdifexModuleTest.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorNamePair.h"
#include "QorSplitterWnd.h"
#include "QorUiDlgGaCompPurge.h"
#include "QorUiDocGaStyleComponents.h"
#include "QorUiGaCompDropData.h"
#include "QorUiGaCompViews.h"

namespace {

/// What one notification told a view, copied while the record lived.
struct HeardHint {
  int hint = 0;
  int code = -1;
  const void* first = nullptr;
  const void* second = nullptr;
  std::string oldName;
  std::string newName;
};

class RecordingView : public CView {
public:
  void OnUpdate(CView*, LPARAM hint, CObject* object) override
  {
    HeardHint heard;
    heard.hint = int(hint);
    using Doc = QorUiDocGaCompBase;
    if (hint == Doc::kHintGridStatus || hint == Doc::kHintGridReplaced) {
      auto* change = static_cast<Doc::CGridChange*>(object);
      heard.first = change->firstGrid;
      heard.second = change->secondGrid;
      heard.code = hint == Doc::kHintGridStatus
                       ? static_cast<Doc::CGridStatusChange*>(object)->status
                       : static_cast<Doc::CGridTypeChange*>(object)->changeCode;
    } else if (hint == Doc::kHintInfillRenamed || hint == Doc::kHintDivisionRenamed ||
               hint == Doc::kHintEdgeRenamed || hint == Doc::kHintGridRenamed) {
      auto* change = static_cast<Doc::CNameChange*>(object);
      heard.oldName = *change->oldName;
      heard.newName = *change->newName;
      heard.first = change->component;
    } else if (hint == Doc::kHintInfillDeleted || hint == Doc::kHintDivisionDeleted ||
               hint == Doc::kHintEdgeDeleted || hint == Doc::kHintAssignmentAdded ||
               hint == Doc::kHintBoundaryFromInternal || hint == Doc::kHintInternalFromBoundary) {
      heard.first = static_cast<Doc::CComponentNotice*>(object)->component;
    } else if (hint == Doc::kHintMessage) {
      heard.newName = *static_cast<Doc::CMessageNotice*>(object)->text;
    } else if (hint == Doc::kHintViewKept) {
      heard.first = object;
    }
    heard_.push_back(heard);
  }
  std::vector<HeardHint> heard_;
};

class QorUiDocGaCompBaseTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    runCommand("QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0,0", "6000,0", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall) {
        styleId = wall->styleId();
        wallId = it.objectId();
      }
    ASSERT_TRUE(doc.attach(styleId));
    doc.AddView(&sender);
    doc.AddView(&view);
  }
  void TearDown() override
  {
    doc.RemoveView(&sender);
    doc.RemoveView(&view);
    QorEdifexDocumentTest::TearDown();
  }
  QorGaComponentSet& set() { return *doc.componentSet(); }
  QorGeGridAssemblyDef& grid() { return *doc.gridDefinition(); }
  QorGeNgCellAssignment& defaultCell() { return *grid().defaultCellAssignment(); }
  /// A cell that holds a nested grid of the first division.
  std::unique_ptr<QorGeNgCellAssignment> gridCell()
  {
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    auto nested = std::make_unique<QorGeNestedGridDef>();
    nested->setDivisionId(set().divisionAt(0)->id());
    auto inner = std::make_unique<QorGeNgCellAssignment>();
    inner->setInfillId(set().infillAt(0)->id());
    nested->setDefaultCellAssignment(std::move(inner));
    cell->setNestedGrid(std::move(nested));
    return cell;
  }
  std::unique_ptr<QorGeNgCellAssignment> infillCell(std::uint16_t id)
  {
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    cell->setInfillId(id);
    return cell;
  }
  /// The drawing's DXF text as saved now.
  std::string dxfText()
  {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("qor-ga-doc-" + std::to_string(getpid()) + ".dxf"))
                                 .string();
    EXPECT_EQ(drawing()->dxfOut(file), Kymo::eOk);
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    std::filesystem::remove(file);
    return text.str();
  }

  /// The drawing saved as a file of the kind (".qdf" or ".dxf") and read
  /// back; `id` becomes the id there of the object `of` here.
  std::unique_ptr<KyDbDatabase> savedAndReadBack(const char* kind, KyDbObjectId of,
                                                 KyDbObjectId& id)
  {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("qor-ga-doc-" + std::to_string(getpid()) + kind))
            .string();
    EXPECT_EQ(drawing()->saveAs(file), Kymo::eOk);
    auto copy = std::make_unique<KyDbDatabase>(false);
    EXPECT_EQ(copy->readDrawingFile(file), Kymo::eOk) << kind;
    std::filesystem::remove(file);
    EXPECT_EQ(copy->getKyDbObjectId(id, of.handle()), Kymo::eOk) << kind;
    return copy;
  }

  KyDbObjectId styleId;
  KyDbObjectId wallId;
  QorUiDocGaStyleComponents doc;
  RecordingView sender;
  RecordingView view;
};

/// The steps a test answers a modal loop with, each giving the driver's next action.
using DriverSteps = std::deque<std::function<KyWinAction()>>;

/// What `run` answers, the modal loop it starts taking its actions from the
/// steps in turn; every step is used.
template <class Run> auto runWithDriverSteps(DriverSteps& steps, Run run)
{
  const auto answer = qorRunDriverSteps(steps, std::move(run));
  EXPECT_TRUE(steps.empty());
  return answer;
}

/// The editor's record on the clipboard, read back.
inline QorUiGaCompDropDataArray clipboardRecords()
{
  QorUiGaCompDropDataArray data;
  if (!OpenClipboard(nullptr))
    return data;
  const auto block = static_cast<HGLOBAL>(GetClipboardData(qorGaCompClipboardFormat()));
  if (const void* bytes = block ? GlobalLock(block) : nullptr) {
    EXPECT_TRUE(data.read(static_cast<const BYTE*>(bytes), GlobalSize(block)));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return data;
}

/// Puts raw bytes on the clipboard under the editor's format.
inline void putClipBytes(const std::vector<BYTE>& bytes)
{
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(block)));
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(qorGaCompClipboardFormat(), block);
  CloseClipboard();
}

/// What a record carries, to compare whole arrays.
struct RecordSeen {
  const void* object;
  int kind;
  bool operator==(const RecordSeen&) const = default;
};

inline std::vector<RecordSeen> seen(const QorUiGaCompDropDataArray& records)
{
  std::vector<RecordSeen> out;
  for (int i = 0; i < records.count(); ++i)
    out.push_back({records.at(i).object(), records.at(i).kind()});
  return out;
}

/// A bare nested grid given its three default assignments, as a stored
/// grid always has them.
inline bool giveDefaultAssignments(QorGeNestedGridDef& grid)
{
  return grid.setDefaultBoundaryEdgeAssignment(std::make_unique<QorGeNgEdgeAssignment>()) ==
             Kymo::eOk &&
         grid.setDefaultInternalEdgeAssignment(std::make_unique<QorGeNgEdgeAssignment>()) ==
             Kymo::eOk &&
         grid.setDefaultCellAssignment(std::make_unique<QorGeNgCellAssignment>()) == Kymo::eOk;
}

/// The document bound to a live host window and its three-pane splitter.
class QorUiDocGaPanesTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    ASSERT_TRUE(host.CreateEx(0, WC_DIALOG, "Editor", WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    ASSERT_TRUE(splitter.create(&host, 3, &context));
    doc.setOwner(host.m_hWnd);
    doc.setSplitter(&splitter);
  }
  void TearDown() override
  {
    if (host.GetSafeHwnd())
      host.DestroyWindow();
    QorUiDocGaCompBaseTest::TearDown();
  }
  CView* pane(int index) const { return splitter.getPaneView(index); }
  /// A narrow tree and a low upper pane: the lower pane gets the room, as
  /// a parameter pane needs.
  void roomForTheLowerPane()
  {
    splitter.MoveWindow(0, 0, 600, 400);
    splitter.setColumnSize(0, 100, 10);
    splitter.setRowSize(1, 40, 10);
    splitter.RecalcLayout();
  }
  std::string lastMessage() const
  {
    for (auto it = view.heard_.rbegin(); it != view.heard_.rend(); ++it)
      if (it->hint == QorUiDocGaCompBase::kHintMessage)
        return it->newName;
    return "(none)";
  }
  CWnd host;
  QorSplitterWnd splitter;
};

} // namespace
