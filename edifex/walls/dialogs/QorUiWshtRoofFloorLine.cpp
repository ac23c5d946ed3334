// QorUiWshtRoofFloorLine.cpp - the roof and floor line worksheet.
#include "QorUiWshtRoofFloorLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EdifexApp.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorDbWall.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiWshtWallCutlineInsertAnchor.h"
#include "QorWallCutLineShape.h"

namespace {

// The first five fill table cells around an inserted name or length; the others are whole warnings
// shown when a change or OK is refused.
enum RoofFloorText : unsigned {
  kRoofFloorAtReference = 6765,
  kRoofFloorForward = 6766,
  kRoofFloorBackward = 6767,
  kRoofFloorAbove = 6768,
  kRoofFloorBelow = 6769,
  kRoofFloorCannotRemoveEnd = 5904,
  kRoofFloorRemoveDisorders = 5905,
  kRoofFloorEditDisorders = 5906,
  kRoofFloorBeyondEnds = 5919,
  kRoofFloorInsertDisorders = 5920,
  kRoofFloorLinesConflict = 5921,
};

/// The resource text naming each reference kind 0 to 7.
constexpr unsigned kRoofFloorKindNames[8] = {5901, 5899, 5894, 5900, 5898, 5897, 5896, 5895};
/// The column headers and their shares of the table's width.
constexpr unsigned kRoofFloorColumns[6] = {3667, 3668, 3664, 3665, 3669, 3666};
// The shares add up to 1, so the six columns together fill the table.
constexpr double kRoofFloorColumnShares[6] = {0.2, 0.2, 0.2, 0.2, 0.1, 0.1};

// The first pair belongs to the worksheet itself, the second to the sheet that asks for one
// vertex; each pair has a page for walls and one for other elements.
constexpr int kRoofFloorWallHelp = 7336;
constexpr int kRoofFloorCurtainHelp = 7337;
constexpr int kRoofFloorVertexWallHelp = 7338;
constexpr int kRoofFloorVertexCurtainHelp = 7339;

// Pixels in the preview: the space the level lines leave around the element's ends, the room kept
// at its left and right, and half the side of a vertex box.
constexpr int kRoofFloorGap = 10;
constexpr int kRoofFloorMargin = 30;
constexpr int kRoofFloorBoxHalf = 4;
/// Wall units added below the lowest point and above the highest.
constexpr double kRoofFloorHeadroom = 4.0;
constexpr int kRoofFloorThemeBackground = 29;
constexpr int kRoofFloorThemeLevels = 37;

// A kind outside 0 to 7 gives an empty name instead of reading past the table.
std::string roofFloorKindName(int kind)
{
  return kind >= 0 && kind < 8 ? qorEdifexText(kRoofFloorKindNames[kind]) : std::string();
}

std::string roofFloorLength(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

/// The direction a position offset of the kind runs along the wall: +1 toward
/// the end, -1 toward the start, 0 for a kind that is no position.
int roofFloorPositionSense(int kind)
{
  // The sign turns an offset into a direction: for kind 1 an offset of 5 runs toward the start and
  // one of -5 toward the end.
  switch (kind) {
  case 0:
  case 3:
  case 4:
  case 6:
    return 1;
  case 1:
  case 5:
    return -1;
  default:
    return 0;
  }
}

/// The height of the line's points at the distance along, between the two
/// points around it; the nearer end's height beyond them.
double roofFloorHeightAt(const std::vector<QorWallCutLine::Point>& points, double along)
{
  if (points.empty())
    return 0.0;
  if (along <= points.front().along)
    return points.front().height;
  // The first segment that reaches the distance decides. For the points (0, 0), (10, 0), (10, 5),
  // (20, 5) the distance 10 gives 0, the lower foot of the step, and 15 gives 5.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto& a = points[i - 1];
    const auto& b = points[i];
    if (along <= b.along) {
      const double run = b.along - a.along;
      return run <= 0.0 ? std::min(a.height, b.height)
                        : a.height + (b.height - a.height) * (along - a.along) / run;
    }
  }
  return points.back().height;
}

/// Whether the floor rises above the roof at any vertex of either line.
bool roofFloorConflict(const std::vector<QorWallCutLine::Point>& floor,
                       const std::vector<QorWallCutLine::Point>& roof)
{
  // Lines that merely touch are no conflict, and rounding in the interpolated heights must not
  // make them one.
  constexpr double tolerance = 1e-9;
  for (const auto& p : floor)
    if (p.height > roofFloorHeightAt(roof, p.along) + tolerance)
      return true;
  // The floor's own vertices miss a roof that dips between them: over a flat floor at 0 from 0 to
  // 10, a roof vertex of height -1 at 5 is found only from this side.
  for (const auto& p : roof)
    if (p.height < roofFloorHeightAt(floor, p.along) - tolerance)
      return true;
  return false;
}

/// A GDI object deleted when it goes.
struct RoofFloorGdi {
  // The object must be selected out of its device context before this goes, since DeleteObject
  // fails on a pen or brush still in use there. One holder per object, or it is deleted twice.
  HGDIOBJ object;
  ~RoofFloorGdi() { DeleteObject(object); }
};

} // namespace

BEGIN_MESSAGE_MAP(QorUiWshtRoofFloorLine, QorUiDlgWorksheetObject)
ON_NOTIFY(NM_CLICK, QorUiWshtRoofFloorLine::kTable, onTableClick)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kInsert, onInsert)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kEdit, onEdit)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kRemove, onRemove)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kGable, onGable)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kStep, onStep)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kFloorButton, onFloor)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kRoofButton, onRoof)
ON_BN_CLICKED(QorUiWshtRoofFloorLine::kReset, onReset)
END_MESSAGE_MAP()

LRESULT QorRoofFloorPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // BeginPaint also validates the window's update region; without it Windows would keep sending
  // WM_PAINT.
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    mSheet.paintPreview(dc, client);
    EndPaint(m_hWnd, &ps);
    return 0;
  }
  // A click that hits no vertex box goes on to the default handling.
  if (message == WM_LBUTTONDOWN && mSheet.pickAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
    return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}

// mCurrent points at one of the sheet's own two lines from the start, so it can be followed even
// when no element with cut lines gets loaded.
QorUiWshtRoofFloorLine::QorUiWshtRoofFloorLine(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids), mCurrent(&mRoofLine)
{
}

QorUiWshtRoofFloorLine::QorUiWshtRoofFloorLine(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object), mCurrent(&mRoofLine)
{
}

void QorUiWshtRoofFloorLine::loadFromObject(KyDbObject* object)
{
  double height = 0.0, length = 0.0;
  // The first element with cut lines is shown, whatever was picked before it:
  // the lines shown are the ones OK writes to every element.
  if (mLoaded || !qorCutLineElementSize(object, height, length))
    return;
  mLoaded = true;
  mIsWall = QorDbWall::cast(object) != nullptr;
  // Both lines are loaded, whichever is shown first; an element without a line of its own starts
  // from the default one for that side.
  for (const bool roof : {true, false}) {
    const QorWallCutLine* own = qorElementCutLine(object, roof);
    QorWallCutLine& line = roof ? mRoofLine : mFloorLine;
    line = own ? *own : *qorDefaultCutLine(roof);
  }
  mCurrent = isRoof() ? &mRoofLine : &mFloorLine;
  // The first element's size serves every later evaluation, including the test for a plain line
  // made when the lines are written to the other elements.
  mLength = length;
  mHeight = height;
  setHelpContextId(mIsWall ? kRoofFloorWallHelp : kRoofFloorCurtainHelp);
}

void QorUiWshtRoofFloorLine::applyToObject(KyDbObject* object)
{
  if (!qorHasCutLines(object))
    return;
  // Each element gets its own new QorWallCutLine, so later changes to one element's line can't
  // reach another's.
  for (const bool roof : {true, false}) {
    const QorWallCutLine& line = roof ? mRoofLine : mFloorLine;
    // A plain line is the element's own top or bottom: nothing to store.
    qorSetElementCutLine(object, roof,
                         isPlain(line) ? nullptr : std::make_unique<QorWallCutLine>(line));
  }
}

// Asks the line for its kind instead of the current mode, because applyToObject tests both lines
// whichever one is shown.
bool QorUiWshtRoofFloorLine::isPlain(const QorWallCutLine& line) const
{
  return qorIsDefaultCutLine(&line, line.kind() == QorWallCutLine::kRoof, mHeight, mLength);
}

void QorUiWshtRoofFloorLine::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  // DDX_Radio numbers the buttons of a group from 0 in tab order, so kRoofButton must head its
  // group and the order of the buttons must match the mode values.
  DDX_Radio(dx, kRoofButton, mMode);
}

BOOL QorUiWshtRoofFloorLine::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  const int buttonIds[6] = {kGable, kStep, kInsert, kRemove, kEdit, kReset};
  // Ids and buttons pair up by index, so mButtons may not hold more entries than there are ids
  // here.
  for (std::size_t i = 0; i < mButtons.size(); ++i)
    mButtons[i].SubclassDlgItem(buttonIds[i], this);
  mTable.SubclassDlgItem(kTable, this);
  mPreview.SubclassDlgItem(kPreview, this);
  // When the dialog is resized the table takes the extra width, the buttons beside it move along,
  // and the preview and its frame grow alike in both directions.
  SetControlProperty(kTable, NUUI_SIZE_X);
  for (int id : {kInsert, kEdit, kGable, kRemove, kStep, kFloorButton, kRoofButton, kReset})
    SetControlProperty(id, NUUI_MOVE_X);
  for (int id : {kPreviewFrame, kPreview})
    SetControlProperty(id, NUUI_SIZE_X | NUUI_SIZE_Y);
  for (int id : {IDOK, IDCANCEL, kHelpButton})
    SetControlProperty(id, NUUI_MOVE_X | NUUI_MOVE_Y);
  mTable.setTheme(GetTheme());
  // The order counts: refill writes texts into columns 1 to 5, which must exist by then, and
  // redraw selects a row that refill has made.
  setupColumns();
  refill();
  redraw();
  return result;
}

void QorUiWshtRoofFloorLine::setupColumns()
{
  RECT client;
  mTable.GetClientRect(&client);
  // Each width is cut to whole pixels, so the sum stays within the client area: 503 pixels give
  // four columns of 100 and two of 50.
  const double width = client.right - client.left;
  for (int i = 0; i < 6; ++i)
    mTable.InsertColumn(i, qorEdifexText(kRoofFloorColumns[i]).c_str(), LVCFMT_LEFT,
                        static_cast<int>(kRoofFloorColumnShares[i] * width));
}

std::string QorUiWshtRoofFloorLine::positionText(const QorWallCutLineVertex& vertex) const
{
  const double value = vertex.horizontalOffset;
  if (value == 0.0)
    return qorEdifexText(kRoofFloorAtReference, roofFloorKindName(vertex.horizontalReference));
  // Offset times sense is positive when the vertex lies toward the end. Kind 1 with an offset of
  // -5 gives 5 and reads as forward by 5; the text carries the direction, so the length is shown
  // unsigned.
  const bool forward = value * roofFloorPositionSense(vertex.horizontalReference) > 0.0;
  return qorEdifexText(forward ? kRoofFloorForward : kRoofFloorBackward,
                       roofFloorLength(std::fabs(value)));
}

std::string QorUiWshtRoofFloorLine::heightText(const QorWallCutLineVertex& vertex) const
{
  const double value = vertex.verticalOffset;
  if (value == 0.0)
    return qorEdifexText(kRoofFloorAtReference, roofFloorKindName(vertex.verticalReference));
  // Heights need no sense factor: a positive offset is upward from whichever reference the vertex
  // has.
  return qorEdifexText(value > 0.0 ? kRoofFloorAbove : kRoofFloorBelow,
                       roofFloorLength(std::fabs(value)));
}

// Makes the table anew with a row per segment, from vertex i to vertex i + 1, so a line of four
// vertices has three rows. To be called after every change to the current line, as it also brings
// the buttons up to date.
void QorUiWshtRoofFloorLine::refill()
{
  mTable.DeleteAllItems();
  // Vertices hold offsets from references; evaluate turns them into distances and heights for this
  // element size, one point for each vertex and in the same order.
  const auto points = mCurrent->evaluate(mHeight, mLength);
  for (int i = 0; i + 1 < mCurrent->vertexCount(); ++i) {
    const QorWallCutLineVertex& from = *mCurrent->vertexAt(i);
    const QorWallCutLineVertex& to = *mCurrent->vertexAt(i + 1);
    const double run = points[std::size_t(i) + 1].along - points[std::size_t(i)].along;
    const double rise = points[std::size_t(i) + 1].height - points[std::size_t(i)].height;
    // The two points of a step share their distance, and dividing by that run of 0 is avoided by
    // taking a quarter turn. Otherwise a run of 10 with a rise of 10 gives 45 degrees.
    const double slope = run == 0.0 ? std::numbers::pi / 2.0 : std::atan(rise / run);
    std::string angle;
    mTable.InsertItem(i, positionText(from).c_str());
    mTable.SetItemText(i, 1, heightText(from).c_str());
    mTable.SetItemText(i, 2, positionText(to).c_str());
    mTable.SetItemText(i, 3, heightText(to).c_str());
    mTable.SetItemText(i, 4, roofFloorLength(run).c_str());
    mTable.SetItemText(i, 5, qorFormatAngle(slope, angle).c_str());
  }
  updateButtons();
}

void QorUiWshtRoofFloorLine::updateButtons()
{
  // Gable and step put vertices at fixed indices, which suits only a line still in its default
  // form, so both buttons are off once the line has been shaped.
  const BOOL plain = isPlain(*mCurrent) ? TRUE : FALSE;
  for (int id : {kGable, kStep})
    if (CWnd* button = GetDlgItem(id))
      button->EnableWindow(plain);
}

void QorUiWshtRoofFloorLine::redraw()
{
  // The boxes are laid out at once, not just at the next paint, so that a click coming before it
  // is tested against the changed line.
  layoutBoxes();
  // InvalidateRect with a null handle would repaint every window on the screen, hence the test
  // here and for the table.
  if (mPreview.m_hWnd)
    ::InvalidateRect(mPreview.m_hWnd, nullptr, TRUE);
  const int selected = selectedVertex();
  // The last vertex starts no segment and has no row, so no row is selected for it.
  if (selected >= 0 && selected < mTable.GetItemCount())
    mTable.selectItem(selected);
  if (mTable.m_hWnd)
    ::InvalidateRect(mTable.m_hWnd, nullptr, TRUE);
}

// The stored index may be stale after a reset or a removal, so it is clamped at each use: a stored
// 4 on a line of two vertices gives 1. A line without vertices gives 0, so callers still have to
// check that the vertex exists.
int QorUiWshtRoofFloorLine::selectedVertex() const
{
  const int last = mCurrent->vertexCount() - 1;
  return std::clamp(mSelected[mMode], 0, std::max(last, 0));
}

QorRoofFloorMapping QorUiWshtRoofFloorLine::mappingFor(RECT area) const
{
  // The drawing rectangle: the area's client within its frame and a border.
  InflateRect(&area, -4, -4);
  QorRoofFloorMapping map;
  map.area = area;
  // The height range takes in the element's bottom and top and both lines, not just the current
  // one, so the picture keeps its scale when the user switches between roof and floor.
  double ymax = std::max(0.0, mHeight);
  map.ymin = std::min(0.0, mHeight);
  for (const auto* line : {&mRoofLine, &mFloorLine})
    for (const auto& p : line->evaluate(mHeight, mLength)) {
      map.ymin = std::min(map.ymin, p.height);
      ymax = std::max(ymax, p.height);
    }
  map.ymin -= kRoofFloorHeadroom;
  // An element without length gets a scale of 0 instead of a division by zero.
  const double sx = mLength > 0.0 ? (area.right - 2 * kRoofFloorMargin - area.left) / mLength : 0.0;
  // The range is never less than twice the headroom, so the divisor stays positive even for a
  // height of 0.
  const double sy = (area.bottom - area.top) / (ymax + kRoofFloorHeadroom - map.ymin);
  // One scale for both directions keeps angles true. With a length of 100, heights from 0 to 92
  // and an area of 400 by 200, sx is 340 / 100 = 3.4 and sy is 200 / 100 = 2; the scale is 2 and
  // xoff is 1.4 * 100 / 2 = 70, which centres the drawing.
  map.scale = std::min(sx, sy);
  map.xoff = sy < sx ? (sx - sy) * mLength / 2.0 : 0.0;
  return map;
}

POINT QorRoofFloorMapping::pixel(double x, double y) const
{
  // Pixel rows count downward, so heights are taken off the bottom edge, where ymin lies. At a
  // scale of 2 and a ymin of -4, height 0 is 8 pixels above it.
  return {static_cast<int>(area.left + kRoofFloorMargin + xoff + scale * x),
          static_cast<int>(area.bottom - scale * (y - ymin))};
}

// Box i belongs to vertex i of the current line; pickAt and the painting both rely on that.
void QorUiWshtRoofFloorLine::layoutBoxes()
{
  if (!mPreview.m_hWnd)
    return;
  RECT client;
  mPreview.GetClientRect(&client);
  const QorRoofFloorMapping map = mappingFor(client);
  mBoxes.clear();
  for (const auto& p : mCurrent->evaluate(mHeight, mLength)) {
    const POINT at = map.pixel(p.along, p.height);
    mBoxes.push_back({at.x - kRoofFloorBoxHalf, at.y - kRoofFloorBoxHalf, at.x + kRoofFloorBoxHalf,
                      at.y + kRoofFloorBoxHalf});
  }
}

void QorUiWshtRoofFloorLine::paintPreview(HDC dc, RECT area)
{
  // The mapping is made from the whole client area, before the rectangle is shrunk for the fill.
  // layoutBoxes does the same, so the boxes sit on the ends of the drawn lines.
  const QorRoofFloorMapping map = mappingFor(area);
  // The preview may have been resized since the last redraw, so the boxes are laid out again for
  // its present size.
  layoutBoxes();
  InflateRect(&area, -1, -1);
  CNuUiTheme* theme = GetTheme();
  const COLORREF background = theme ? theme->GetColor(kRoofFloorThemeBackground) : RGB(0, 0, 0);
  // A COLORREF holds blue in its high byte, so this ink is blue, not red.
  const COLORREF ink = theme ? COLORREF(0xFF0000) : RGB(255, 255, 255);
  const COLORREF levels = theme ? theme->GetColor(kRoofFloorThemeLevels) : RGB(255, 0, 150);
  {
    const RoofFloorGdi fill{CreateSolidBrush(background)};
    FillRect(dc, &area, static_cast<HBRUSH>(fill.object));
  }
  const RoofFloorGdi solid{CreatePen(PS_SOLID, 1, ink)};
  // Windows draws dotted pens only at a width of 1; a wider one would come out solid.
  const RoofFloorGdi dotted{CreatePen(PS_DOT, 1, ink)};
  const RoofFloorGdi brush{CreateSolidBrush(ink)};
  const RoofFloorGdi levelPen{CreatePen(PS_SOLID, 1, levels)};
  const auto roof = mRoofLine.evaluate(mHeight, mLength);
  const auto floor = mFloorLine.evaluate(mHeight, mLength);
  // A reference, not a copy: the loop below tells the edited line by comparing addresses.
  const auto& current = isRoof() ? roof : floor;
  const auto pixel = [&map](double x, double y) { return map.pixel(x, y); };

  // The pen found in the device context is kept and put back before the end, as the pens made here
  // are deleted on return.
  HGDIOBJ oldPen = SelectObject(dc, levelPen.object);
  const auto line = [dc](int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
  };
  // Each level is drawn in three pieces, with a gap on both sides of either end of the element, so
  // that it doesn't run into the vertex boxes there.
  for (const double y : {0.0, mHeight}) {
    const POINT left = pixel(0.0, y), right = pixel(mLength, y);
    line(left.x - kRoofFloorMargin, left.y, left.x - kRoofFloorGap, left.y);
    line(left.x + kRoofFloorGap, left.y, right.x - kRoofFloorGap, right.y);
    line(right.x + kRoofFloorGap, right.y, right.x + kRoofFloorMargin, right.y);
  }

  const int selected = selectedVertex();
  for (const auto* points : {&roof, &floor}) {
    const bool edited = points == &current;
    for (std::size_t i = 0; i + 1 < points->size(); ++i) {
      // The dotted segment is the one that starts at the selected vertex, the same one the table's
      // row shows. With the last vertex selected none is dotted.
      const bool marked = edited && static_cast<int>(i) == selected;
      SelectObject(dc, marked ? dotted.object : solid.object);
      const POINT a = pixel((*points)[i].along, (*points)[i].height);
      const POINT b = pixel((*points)[i + 1].along, (*points)[i + 1].height);
      line(a.x, a.y, b.x, b.y);
    }
  }
  SelectObject(dc, solid.object);
  // The uprights at both ends join floor and roof into a closed outline; front and back may not be
  // called on an empty line.
  if (!roof.empty() && !floor.empty()) {
    for (const auto& [bottom, top] :
         {std::pair{floor.back(), roof.back()}, std::pair{floor.front(), roof.front()}}) {
      const POINT a = pixel(bottom.along, bottom.height), b = pixel(top.along, top.height);
      line(a.x, a.y, b.x, b.y);
    }
  }
  SelectObject(dc, oldPen);

  for (std::size_t i = 0; i < mBoxes.size(); ++i) {
    // FillRect and FrameRect take the same arguments, so the selected vertex gets a solid box and
    // the others an outline.
    const auto paint = static_cast<int>(i) == selected ? FillRect : FrameRect;
    paint(dc, &mBoxes[i], static_cast<HBRUSH>(brush.object));
  }
}

bool QorUiWshtRoofFloorLine::pickAt(POINT point)
{
  int picked = -1;
  // The search goes on after a hit, so where boxes overlap the later vertex is picked, the one
  // drawn on top.
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    if (PtInRect(&mBoxes[i], point))
      picked = static_cast<int>(i);
  if (picked < 0)
    return false;
  selection() = picked;
  redraw();
  return true;
}

void QorUiWshtRoofFloorLine::onTableClick(NMHDR* header, LRESULT* result)
{
  const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
  // A click below the rows comes with an item of -1 and changes nothing. A row selects the vertex
  // its segment starts from.
  if (row >= 0 && row < mCurrent->vertexCount()) {
    selection() = row;
    redraw();
  }
  *result = 0;
}

// Compares a vertex with its direct neighbours only. Equal distances are in order, as a step needs
// them: in 0, 5, 5, 10 each vertex passes. An index without a vertex passes too.
bool QorUiWshtRoofFloorLine::inOrderAt(int index) const
{
  if (!mCurrent->vertexAt(index))
    return true;
  const auto points = mCurrent->evaluate(mHeight, mLength);
  const double along = points[std::size_t(index)].along;
  const bool afterPrevious = index == 0 || points[std::size_t(index) - 1].along <= along;
  const bool beforeNext =
      index + 1 >= static_cast<int>(points.size()) || along <= points[std::size_t(index) + 1].along;
  return afterPrevious && beforeNext;
}

// The index must be that of an existing vertex, as it isn't checked here. Both ends themselves
// count as within.
bool QorUiWshtRoofFloorLine::withinEndsAt(int index) const
{
  const double along = mCurrent->evaluate(mHeight, mLength)[std::size_t(index)].along;
  return along >= 0.0 && along <= mLength;
}

// The vertex changes only when the user confirms; on false the caller's values are as they were.
// Locking the position leaves the end vertices where they are along the wall.
bool QorUiWshtRoofFloorLine::askVertex(QorWallCutLineVertex& vertex, bool positionLocked)
{
  QorUiWshtWallCutlineInsertAnchor sheet(this, positionLocked);
  sheet.setHelpContextId(isWall() ? kRoofFloorVertexWallHelp : kRoofFloorVertexCurtainHelp);
  sheet.loadVertex(vertex);
  if (sheet.DoModal() != IDOK)
    return false;
  sheet.saveVertex(vertex);
  return true;
}

void QorUiWshtRoofFloorLine::onInsert()
{
  const int at = selectedVertex();
  // A new vertex goes behind the selected one, and nothing may follow the last.
  if (at >= mCurrent->vertexCount() - 1) {
    qorShowWarning(qorEdifexText(kRoofFloorBeyondEnds).c_str());
    return;
  }
  // The sheet opens with a vertex at the middle, level with the top for a roof or the bottom for a
  // floor.
  QorWallCutLineVertex vertex{0.0, QorWallCutLineVertex::kFromMiddle, 0.0,
                              isRoof() ? QorWallCutLineVertex::kFromTop
                                       : QorWallCutLineVertex::kFromBottom};
  if (!askVertex(vertex, false))
    return;
  // A reference the line can't hold is refused as a vertex out of place.
  // Beyond the ends is said first: such a vertex is out of order as well.
  if (mCurrent->insertVertex(at + 1, vertex) != Kymo::eOk)
    qorShowWarning(qorEdifexText(kRoofFloorInsertDisorders).c_str());
  else if (!withinEndsAt(at + 1)) {
    // Where a vertex ends up is known only once the line is evaluated with it, so it is inserted
    // first and taken out again when it fails a test.
    mCurrent->removeVertex(at + 1);
    qorShowWarning(qorEdifexText(kRoofFloorBeyondEnds).c_str());
  } else if (!inOrderAt(at + 1)) {
    mCurrent->removeVertex(at + 1);
    qorShowWarning(qorEdifexText(kRoofFloorInsertDisorders).c_str());
  }
  refill();
  redraw();
}

void QorUiWshtRoofFloorLine::onEdit()
{
  const int at = selectedVertex();
  const QorWallCutLineVertex* chosen = mCurrent->vertexAt(at);
  if (!chosen)
    return;
  // A copy, because chosen points into the line that setVertexAt is about to change; it also
  // serves to restore the vertex.
  const QorWallCutLineVertex kept = *chosen;
  QorWallCutLineVertex vertex = kept;
  const bool end = at == 0 || at == mCurrent->vertexCount() - 1;
  if (!askVertex(vertex, end))
    return;
  if (mCurrent->setVertexAt(at, vertex) != Kymo::eOk) {
    qorShowWarning(qorEdifexText(kRoofFloorEditDisorders).c_str());
  } else if (!withinEndsAt(at)) {
    mCurrent->setVertexAt(at, kept);
    qorShowWarning(qorEdifexText(kRoofFloorBeyondEnds).c_str());
  } else if (!inOrderAt(at)) {
    mCurrent->setVertexAt(at, kept);
    qorShowWarning(qorEdifexText(kRoofFloorEditDisorders).c_str());
  }
  refill();
  redraw();
}

void QorUiWshtRoofFloorLine::onRemove()
{
  const int at = selectedVertex();
  if (at == 0 || at >= mCurrent->vertexCount() - 1) {
    qorShowWarning(qorEdifexText(kRoofFloorCannotRemoveEnd).c_str());
    return;
  }
  // Copied before the removal, after which the line no longer holds the vertex and a pointer to it
  // would be of no use.
  const QorWallCutLineVertex kept = *mCurrent->vertexAt(at);
  mCurrent->removeVertex(at);
  // The former neighbours now stand at at - 1 and at: with vertex 2 removed, the old 1 and 3 are 1
  // and 2. If either is out of place the vertex goes back to its old index.
  if (!inOrderAt(at - 1) || !inOrderAt(at)) {
    mCurrent->insertVertex(at, kept);
    qorShowWarning(qorEdifexText(kRoofFloorRemoveDisorders).c_str());
  }
  refill();
  redraw();
}

void QorUiWshtRoofFloorLine::onGable()
{
  const int kind = isRoof() ? QorWallCutLineVertex::kFromTop : QorWallCutLineVertex::kFromBottom;
  // The peak lies a whole element height from its reference: with a height of 10, a roof rises by
  // 10 and a floor drops by 10.
  const double rise = isRoof() ? mHeight : -mHeight;
  mCurrent->insertVertex(1, {0.0, QorWallCutLineVertex::kFromMiddle, rise, kind});
  refill();
  redraw();
}

void QorUiWshtRoofFloorLine::onStep()
{
  const int kind = isRoof() ? QorWallCutLineVertex::kFromTop : QorWallCutLineVertex::kFromBottom;
  const double step = isRoof() ? 0.5 * mHeight : -0.5 * mHeight;
  // Two vertices at the same distance make the upright of the step. With a height of 10 a roof
  // gets the offsets 0 and 5 there, a floor 0 and -5.
  mCurrent->insertVertex(1, {0.0, QorWallCutLineVertex::kFromMiddle, 0.0, kind});
  mCurrent->insertVertex(2, {0.0, QorWallCutLineVertex::kFromMiddle, step, kind});
  // After the two insertions the end of a line of two vertices is at index 3. It takes the step's
  // offset as well, so the part beyond the step isn't left sloping back.
  if (const QorWallCutLineVertex* end = mCurrent->vertexAt(3)) {
    QorWallCutLineVertex raised = *end;
    raised.verticalOffset = step;
    mCurrent->setVertexAt(3, raised);
  }
  refill();
  redraw();
}

void QorUiWshtRoofFloorLine::switchTo(int mode)
{
  // The mode is set before the line is chosen by it. Each mode has its own selection, so going
  // back to a line finds its vertex still selected.
  mMode = mode;
  mCurrent = isRoof() ? &mRoofLine : &mFloorLine;
  refill();
  redraw();
}

void QorUiWshtRoofFloorLine::onFloor()
{
  switchTo(kFloorMode);
}

void QorUiWshtRoofFloorLine::onRoof()
{
  switchTo(kRoofMode);
}

void QorUiWshtRoofFloorLine::onReset()
{
  *mCurrent = *qorDefaultCutLine(isRoof());
  // Only the shown line has been reset; the other keeps its shape. Refilling also lets gable and
  // step be used again.
  refill();
  redraw();
}

void QorUiWshtRoofFloorLine::OnOK()
{
  // Both lines are tested, not just the one on show, since OK stores both. A floor that meets the
  // roof at the same height passes.
  const bool conflict = roofFloorConflict(mFloorLine.evaluate(mHeight, mLength),
                                          mRoofLine.evaluate(mHeight, mLength));
  if (!mRoofLine.isValid() || !mFloorLine.isValid() || conflict) {
    qorShowWarning(qorEdifexText(kRoofFloorLinesConflict).c_str());
    // Returning before the base class's OnOK keeps the dialog open with the edits in place, so the
    // user can correct them.
    return;
  }
  QorUiDlgWorksheetObject::OnOK();
}
