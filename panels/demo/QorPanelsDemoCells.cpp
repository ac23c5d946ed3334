// QorPanelsDemoCells.cpp - PANELDEMO Cells: a picked mass element's first
// entity and hatch display components as compound cells, and one cell of
// every other kind, drawn in a grid of a dialog; a click edits a cell in
// place, and an accepted edit of a component's cell writes the component.
#include "QorPanelsDemoCells.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorCoreServices.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDbMassElem.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorUiCellCompound.h"
#include "QorUiDlgBase.h"

namespace {

enum DemoCellsText : unsigned {
  kCellsPickPrompt = 221, // the prompt of PANELDEMO Category
  kCellsNonePicked = 220,
  kCellsRowTitle = 260,
  kCellsNoComponents = 261,
  kCellsNumber = 262,
  kCellsNotes = 263,
  kCellsMaterial = 264,
  kCellsHatchShown = 265,
  kCellsChecked = 266,
  kCellsDimmedMark = 267,
  kCellsMixed = 268,
  kCellsSubCellTitles = 269,
};

constexpr UINT kCellsTemplate = 260;
constexpr int kCellsGrid = 2601;
// Painting and clicking both reckon with this height, which keeps the row hit the same as the row
// drawn.
constexpr int kRowHeight = 18;
constexpr int kTitleWidth = 150;

/// The titles of the entity's and the hatch's sub-cells and of the two colours, in turn.
std::vector<std::string> subCellTitles()
{
  std::vector<std::string> titles;
  const std::string all = qorDemoText(kCellsSubCellTitles);
  // Splits at each bar and keeps empty pieces, so a missing title doesn't shift the ones after it:
  // "a||b" gives "a", "" and "b". An empty text gives one empty title.
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t bar = std::min(all.find('|', start), all.size());
    titles.push_back(all.substr(start, bar - start));
    start = bar + 1;
  }
  return titles;
}

/// The display properties that draw the element in the current configuration.
KyDbObjectId drawingPropsId(KyDbObjectId elementId)
{
  KyDbDatabase* db = elementId.database();
  QorCoreServices* services = QorCoreServices::existingInstance();
  // Without the services or a database there is no manager, and the result is a null id.
  QorDispRepMgr* manager = services && db ? services->dispRepMgr(db) : nullptr;
  KyDbObjectIdArray reps;
  if (!manager || manager->getActiveDispReps(QorDbMassElem::desc(), nullptr, reps) != Kymo::eOk)
    return {};
  KyDbOpenGuard<QorDbMassElem> element(elementId, KyDbOpenMode::eForRead);
  // The first representation that yields properties for the element wins; those that can't be
  // opened or have none are passed over.
  for (KyDbObjectId repId : reps) {
    QorDbDispRep* rep = nullptr;
    if (!element || QorDbDispRep::open(rep, repId, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    QorDbDispProps* props = nullptr;
    const bool found = rep->openDispPropsFor(element.get(), props) == Kymo::eOk;
    // Closed before the result is looked at, so that the way out through continue doesn't leave it
    // open.
    rep->close();
    if (!found)
      continue;
    // The id is taken while the record is open; it is all the caller needs, as the dialog opens
    // the record again by it.
    const KyDbObjectId id = props->objectId();
    props->close();
    return id;
  }
  return {};
}

/// The first component of the kind among the record's, with its name and place.
template <class Component>
Component* firstComponent(const QorDbDispProps& props, std::string& name, int& index)
{
  // The two lists run in step: names[i] belongs to components[i]. The place found is remembered so
  // that storeComponents() can find the same component later. When none fits, name and index are
  // left alone.
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  for (std::size_t i = 0; i < components.size(); ++i)
    if (auto* found = dynamic_cast<Component*>(components[i])) {
      // A hatch is an entity component too: the entity row takes a plain one.
      if (std::is_same_v<Component, QorDispCompEnt> && dynamic_cast<QorDispCompHatch*>(found))
        continue;
      name = names[i];
      index = static_cast<int>(i);
      // The pointer comes from the record, so it is to be used only while props is open.
      return found;
    }
  return nullptr;
}

/// The cells drawn in rows, each with its title; a click edits in place.
class QorDemoCellGrid : public CWnd {
public:
  // The row doesn't own its cell. The cells are members of the dialog and have to outlive the
  // grid's use of them.
  struct Row {
    std::string title;
    QorUiCellBase* cell;
  };
  std::vector<Row> rows;
  /// Called after each accepted edit.
  std::function<void()> onChanged;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_PAINT) {
      paint();
      return 0;
    }
    if (message == WM_LBUTTONDOWN) {
      // The cast to short keeps the sign of the coordinate; without it a position above the window
      // would turn into a large positive one.
      click(static_cast<short>(HIWORD(lParam)));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

private:
  // Row 2, for example, spans 36 to 54 from top to bottom, and reaches from the end of the title
  // column to the right edge of the window.
  RECT cellRect(std::size_t row) const
  {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int top = static_cast<int>(row) * kRowHeight;
    return {kTitleWidth, top, client.right, top + kRowHeight};
  }
  void paint()
  {
    // BeginPaint and EndPaint have to be paired even when there are no rows: they mark the window
    // as painted, and otherwise WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    // This brush is created here and so deleted below. The system colour brush and the stock font
    // belong to the system and are not.
    HBRUSH grid = CreateSolidBrush(GetSysColor(COLOR_3DFACE));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      RECT title = {2, static_cast<int>(i) * kRowHeight, kTitleWidth, cellRect(i).bottom};
      // Set anew for each row, because a disabled cell before it leaves the grey text colour
      // behind.
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      DrawText(dc, rows[i].title.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
      RECT cell = cellRect(i);
      // A disabled cell is drawn dimmed, as hosts draw them.
      SetTextColor(dc, GetSysColor(rows[i].cell->isDisabled() ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
      rows[i].cell->draw(dc, cell);
      // The lowest pixel line of the row, 17 to 18 for the first one. It is drawn after the cell
      // so that the cell can't cover it.
      RECT line = {0, cell.bottom - 1, client.right, cell.bottom};
      FillRect(dc, &line, grid);
    }
    DeleteObject(grid);
    // The old font goes back before EndPaint gives up the device context.
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
  }
  void click(int y)
  {
    // A y of 40 gives row 2. Division rounds towards zero, so -5 would give row 0; this is why y
    // is tested for itself as well as the row.
    const std::size_t row = static_cast<std::size_t>(y / kRowHeight);
    if (y < 0 || row >= rows.size())
      return;
    QorUiCellBase* cell = rows[row].cell;
    if (cell->isDisabled() || cell->isLocked())
      return;
    // The click ends with its release before the editor opens: the release
    // is no click outside the editor, which would end the edit at once.
    MSG release;
    ::PeekMessage(&release, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
    const RECT rect = cellRect(row);
    // Only an accepted edit is reported, and only if someone listens. The repaint follows in any
    // case, since the editor stood over the cell.
    if (cell->edit(m_hWnd, rect) == QorUiCellBase::kTaken && onChanged)
      onChanged();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
};

// Owns all the cells and the grid that shows them. The display record is opened once to load the
// compound cells and again after each accepted edit to write them back; between the two, the
// dialog holds just its id and the components' places in it.
class QorDemoCellsDialog : public QorUiDlgBase {
public:
  QorDemoCellsDialog(QorAppKpx* application, KyDbObjectId propsId)
      : QorUiDlgBase(application, kCellsTemplate), mPropsId(propsId)
  {
    setUpFreeCells();
  }
  void defaultSectionName(std::string& out) const override { out = "CellsDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    // Comes before the rows are added, because the places it finds decide whether the entity and
    // hatch rows appear at all.
    loadComponents();
    if (!mGrid.SubclassDlgItem(kCellsGrid, this))
      return TRUE;
    addComponentRows();
    // The free cells follow the component rows, in the order of mFree.
    for (QorUiCellBase* cell : mFree)
      mGrid.rows.push_back({cell->title(), cell});
    // The grid is a member of this dialog, so the captured pointer stays good. An edit of a free
    // cell calls this too, and the components are then written with the values their cells hold.
    mGrid.onChanged = [this] { storeComponents(); };
    return TRUE;
  }

private:
  void setUpFreeCells()
  {
    mNumber.setTitle(qorDemoText(kCellsNumber));
    mNumber.setValue(12);
    mAngle.setAngle(0.5);
    mArea.setUnitSuffix(" m2");
    mArea.setPrecision(2);
    mArea.setArea(24.5);
    mCount.setValue(3);
    mNotes.setTitle(qorDemoText(kCellsNotes));
    mNotes.setText("North facade");
    mName.setValueFromText("STANDARD");
    mSwitch.setValue(true);
    mChecked.setTitle(qorDemoText(kCellsChecked));
    mChecked.setValue(true);
    mDimmed.setTitle(qorDemoText(kCellsDimmedMark));
    mDimmed.setDisabled(true);
    mHatchOn.setTitle(qorDemoText(kCellsHatchShown));
    mHatchOn.setValue(true);
    // This cell stands for a value that differs among objects, so it is given no text, only the
    // varying state.
    mMixed.setTitle(qorDemoText(kCellsMixed));
    mMixed.setAllowsVaries(true);
    mMixed.setVaries(true);
    const std::vector<std::string> titles = subCellTitles();
    // One counter runs through the entity's sub-cells, the hatch's and then the two colours, so
    // the titles in the text have to keep that order. Once they run out, the remaining cells get
    // empty titles.
    std::size_t t = 0;
    // subCell() ends the loop by returning null, so the number of sub-cells isn't written down
    // here.
    for (int n = 0; QorUiCellBase* cell = mEntity.subCell(n); ++n)
      cell->setTitle(t < titles.size() ? titles[t++] : std::string());
    for (int n = 0; QorUiCellBase* cell = mHatch.subCell(n); ++n)
      cell->setTitle(t < titles.size() ? titles[t++] : std::string());
    KyCmColor red, teal;
    red.setColorIndex(1);
    teal.setRGB(0, 128, 128);
    mRed.setColor(red);
    mRed.setTitle(t < titles.size() ? titles[t++] : std::string());
    mTeal.setColor(teal);
    mTeal.setTitle(t < titles.size() ? titles[t++] : std::string());
    // The order here is the order of the rows. The pointers lead to members of this very object,
    // so the dialog must not be copied or moved.
    mFree = {&mNumber,  &mAngle,  &mArea,    &mCount, &mNotes, &mName, &mSwitch,
             &mChecked, &mDimmed, &mHatchOn, &mMixed, &mRed,   &mTeal};
  }
  void loadComponents()
  {
    // When the record doesn't open, both places stay at -1 and the grid shows the free cells only.
    KyDbOpenGuard<QorDbDispProps> props(mPropsId, KyDbOpenMode::eForRead);
    if (!props)
      return;
    if (const QorDispCompEnt* entity =
            firstComponent<QorDispCompEnt>(*props, mEntityName, mEntityIndex))
      mEntity.loadFromComponent(*entity);
    if (const QorDispCompHatch* hatch =
            firstComponent<QorDispCompHatch>(*props, mHatchName, mHatchIndex))
      mHatch.loadFromComponent(*hatch);
  }
  void addComponentRows()
  {
    const std::string format = qorDemoText(kCellsRowTitle);
    // The text is the format and has to take two strings, the component's name and the cell's
    // title. A result longer than 255 characters is cut to fit.
    auto title = [&format](const std::string& component, const QorUiCellBase& cell) {
      char text[256];
      std::snprintf(text, sizeof text, format.c_str(), component.c_str(), cell.title().c_str());
      return std::string(text);
    };
    if (mEntityIndex >= 0)
      for (int n = 0; QorUiCellBase* cell = mEntity.subCell(n); ++n)
        mGrid.rows.push_back({title(mEntityName, *cell), cell});
    if (mHatchIndex >= 0)
      for (int n = 0; QorUiCellBase* cell = mHatch.subCell(n); ++n)
        mGrid.rows.push_back({title(mHatchName, *cell), cell});
  }
  void storeComponents()
  {
    // Done before the record is opened, so it happens even when the record can't be written.
    mEntity.refreshStates();
    KyDbOpenGuard<QorDbDispProps> props(mPropsId, KyDbOpenMode::eForWrite);
    if (!props)
      return;
    // The components are fetched again, as pointers from the time of loading are no longer good
    // once that open has ended.
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    props->getDispComponents(names, components);
    // A place of -1, or one past the end of a list that has become shorter, gives null. The casts
    // below pass null on, so nothing is written then.
    auto at = [&components](int index) {
      return index >= 0 && index < static_cast<int>(components.size())
                 ? components[static_cast<std::size_t>(index)]
                 : nullptr;
    };
    if (auto* entity = dynamic_cast<QorDispCompEnt*>(at(mEntityIndex)))
      mEntity.storeToComponent(*entity);
    if (auto* hatch = dynamic_cast<QorDispCompHatch*>(at(mHatchIndex)))
      mHatch.storeToComponent(*hatch);
  }

  KyDbObjectId mPropsId;
  QorUiCellPropsEnt mEntity;
  QorUiCellPropsHatch mHatch;
  std::string mEntityName, mHatchName;
  // -1 means that no such component was found; firstComponent() changes it only on success.
  int mEntityIndex = -1;
  int mHatchIndex = -1;
  QorUiCellDouble mNumber;
  QorUiCellAngle mAngle;
  QorUiCellArea mArea;
  QorUiCellInt mCount;
  QorUiCellText mNotes;
  QorUiCellSymbolName mName;
  QorUiCellBoolBase mSwitch;
  QorUiCellCheckmark mChecked;
  QorUiCellCheckmarkGeneric mDimmed;
  QorUiCellHatchOn mHatchOn;
  QorUiCellText mMixed;
  QorUiCellColor mRed;
  QorUiCellColor mTeal;
  std::vector<QorUiCellBase*> mFree;
  // Declared last and so destroyed first, before the cells its rows point to.
  QorDemoCellGrid mGrid;
};

} // namespace

void qorDemoShowCells(QorAppKpx* application)
{
  for (KyDbObjectId id : qorPickObjects(qorDemoText(kCellsPickPrompt).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element) {
      // drawingPropsId() opens the element itself, so this open has served its purpose once the
      // type is known.
      element.close();
      const KyDbObjectId propsId = drawingPropsId(id);
      // The first mass element settles it: if no properties are found for it, the command ends
      // without trying the other picked objects.
      if (propsId.isNull()) {
        kyutPrintf("%s", qorDemoText(kCellsNoComponents).c_str());
        return;
      }
      QorDemoCellsDialog dialog(application, propsId);
      dialog.DoModal();
      return;
    }
  kyutPrintf("%s", qorDemoText(kCellsNonePicked).c_str());
}
