// QorUiCellBase.cpp - the cell base: flags, title, archiving and copying, the
// left-to-right drawing helpers, in-place editing and the message switch.
#include "QorUiCellBase.h"

#include <cmath>

#include "KyAfxPropertySheet.h"
#include "KyAfxWnd.h"
#include "KyWinDialog.h"
#include "KyWinImage.h"
#include "KyWinResources.h"
#include "QorEditBoxCell.h"
#include "QorPanelsApp.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorUiArchive.h"

namespace {

// Gives grid cells their shared behaviour: drawing, in-place editing, archiving and copying, and a
// process-wide message switch. The drawing helpers work on one rectangle passed from piece to
// piece: each moves the left edge past what it drew, or empties the rectangle when the piece does
// not fit, so later pieces find no room. One archive routine serves both directions, and copyFrom
// runs it twice, storing from the source and then reading into this cell. Both passes must
// therefore visit the fields in the same order.
enum QorUiCellBaseText : unsigned { kCellKindName = 23351 };
constexpr const char* kEllipsis = "...";
// Off until setShowMessages turns it on; messages reported before that are dropped, not kept for
// later.
bool gShowMessages = false;

int cellTextWidth(HDC dc, const char* text, int length)
{
  SIZE size{};
  return GetTextExtentPoint32(dc, text, length, &size) ? static_cast<int>(size.cx) : 0;
}

bool isContinuationByte(char c)
{
  // UTF-8 continuation bytes have the top bits 10: 0xA9 & 0xC0 gives 0x80, while the letter 0x41
  // gives 0x40.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void emptyRect(RECT& rect)
{
  rect.left = rect.right;
}

} // namespace

bool qorEqualWithin(double a, double b, double tolerance)
{
  // A difference equal to the tolerance still passes; a NaN on either side gives false.
  return std::fabs(a - b) <= tolerance;
}

IMPLEMENT_DYNAMIC(QorUiCellBase, CObject)

// Copying waits for the kind's members: each kind's copy constructor copies
// through the archive once they exist.
QorUiCellBase::QorUiCellBase(const QorUiCellBase& source) : CObject(source) {}

QorUiCellBase::~QorUiCellBase()
{
  QorUiCellManager::onCellDestroyed(this);
}

std::string QorUiCellBase::kindName() const
{
  return qorPanelsText(kCellKindName);
}

bool QorUiCellBase::setValueFromText(const std::string&)
{
  return false;
}

CWnd* QorUiCellBase::editCompanion(HWND parent)
{
  // The search starts at the parent itself. Only permanently mapped windows count, so a temporary
  // wrapper is never returned.
  for (HWND window = parent; window; window = ::GetParent(window)) {
    CWnd* bound = CWnd::FromHandlePermanent(window);
    if (bound &&
        (bound->IsKindOf(RUNTIME_CLASS(CDialog)) || bound->IsKindOf(RUNTIME_CLASS(CPropertySheet))))
      return bound;
  }
  return nullptr;
}

int QorUiCellBase::edit(HWND parent, const RECT& rect)
{
  if (!parent)
    return kUnchanged;
  QorEditBoxCell box(this, "");
  return box.runInPlace(CWnd::FromHandle(parent), rect, editCompanion(parent));
}

void QorUiCellBase::draw(HDC dc, const RECT& rect)
{
  QorDCBase<CDC> wrapped(dc);
  // drawText moves the left edge, so it gets a copy and the caller's rectangle stays as it was.
  RECT area = rect;
  std::string text;
  // Varies wins over empty, and each state counts only with its permission: flags 0x78 show the
  // varies text, 0x58 (varies not allowed) draw nothing.
  if (allowsVaries() && isVaries())
    text = qorVariesText;
  else if (!(allowsEmpty() && isEmpty()))
    text = valueText();
  drawText(wrapped, area, text);
}

void QorUiCellBase::archive(QorUiArchive& ar)
{
  ar.beginGroup();
  if (ar.transfersNames()) {
    // A reader stores the archived title into the cell.
    ar.archiveTag(mTitle);
  } else {
    // A reader compares the archived title with this one and stops at a mismatch.
    std::string shown = title();
    // The tag passes through a local, so this cell's own title is untouched; an untitled cell is
    // tagged with its kind name.
    ar.archiveTag(shown);
  }
  // The flags travel whole, so a copy also takes over the disabled, locked, empty and varies
  // states, even when names are not transferred.
  ar.archiveInt(mFlags);
  ar.endGroup();
}

void QorUiCellBase::copyFrom(const QorUiCellBase* source, bool transferNames)
{
  if (!sameKind(source) || source == this)
    return;
  QorUiArchiveCopy copy(transferNames);
  copy.beginWrite();
  // A storing pass only reads the source's fields out.
  const_cast<QorUiCellBase*>(source)->archive(copy);
  copy.close();
  copy.beginRead();
  archive(copy);
  copy.close();
}

void QorUiCellBase::reportMessage(const std::string& text) const
{
  QorUiCellManager::reportMessage(this, text);
}

void QorUiCellBase::notifyValueChanged() const
{
  QorUiCellManager::onValueChanged();
}

void QorUiCellBase::notifyCellAdded(QorUiCellBase* cell) const
{
  QorUiCellManager::onCellAdded(cell);
}

const CObject* QorUiCellBase::sameKind(const CObject* object) const
{
  // The test runs against this cell's run-time class: a derived object passes for its base kind,
  // but not the other way round.
  return object && object->IsKindOf(GetRuntimeClass()) ? object : nullptr;
}

void QorUiCellBase::drawText(QorDCBase<CDC>& dc, RECT& rect, const std::string& text)
{
  const int room = rect.right - rect.left;
  const int width = cellTextWidth(dc.m_hAttribDC, text.c_str(), static_cast<int>(text.size()));
  if (width <= room) {
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &rect, DT_VCENTER);
    rect.left += width;
    return;
  }
  const int dots = cellTextWidth(dc.m_hAttribDC, kEllipsis, -1);
  // Tries ever shorter prefixes. With six letters of 10 units, dots of 30 and room for 55, four
  // letters need 70, three 60 and two 50, so two letters and the dots are drawn. At n = 0 the dots
  // stand alone if they fit.
  for (std::size_t n = text.size(); n-- > 0;) {
    // A cut inside a character would draw a broken one.
    if (n < text.size() && isContinuationByte(text[n]))
      continue;
    if (cellTextWidth(dc.m_hAttribDC, text.c_str(), static_cast<int>(n)) + dots > room)
      continue;
    const std::string shortened = text.substr(0, n) + kEllipsis;
    dc.DrawText(shortened.c_str(), static_cast<int>(shortened.size()), &rect, DT_VCENTER);
    break;
  }
  // Shortened text uses up the rectangle even if a few units were left over.
  emptyRect(rect);
}

void QorUiCellBase::drawBitmap(QorDCBase<CDC>& dc, RECT& rect, const char* library, UINT bitmapId,
                               int sourceLeft, int sourceTop, int sourceRight)
{
  if (bitmapId == 0)
    return;
  const int width = sourceRight - sourceLeft;
  // A bitmap exactly as wide as the remaining room counts as not fitting.
  if (width >= rect.right - rect.left) {
    emptyRect(rect);
    return;
  }
  HBITMAP bitmap = nullptr;
  {
    QorRmResourceSwitch resources(library ? library : "");
    bitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<int>(bitmapId)));
  }
  if (bitmap) {
    const int height = rect.bottom - rect.top;
    HDC memory = CreateCompatibleDC(dc.m_hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(dc.m_hDC, COLORONCOLOR);
    // Source and target sizes are equal, so nothing is scaled; the row's height decides how many
    // bitmap lines are taken from sourceTop down.
    StretchBlt(dc.m_hDC, rect.left, rect.top, width, height, memory, sourceLeft, sourceTop, width,
               height, SRCCOPY);
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  // A bitmap that did not load still takes its place.
  rect.left += width;
}

void QorUiCellBase::drawIcon(QorDCBase<CDC>& dc, RECT& rect, HICON icon, int width, int height)
{
  if (!icon || width <= 0 || height <= 0)
    return;
  if (width >= rect.right - rect.left) {
    emptyRect(rect);
    return;
  }
  HBRUSH background = CreateSolidBrush(GetBkColor(dc.m_hDC));
  DrawIconEx(dc.m_hDC, rect.left, rect.top, icon, width, height, 0, background, DI_NORMAL);
  DeleteObject(background);
  rect.left += width;
}

void QorUiCellBase::drawSwatch(QorDCBase<CDC>& dc, RECT& rect, COLORREF color, int left, int top,
                               int right, int bottom)
{
  if (rect.right - rect.left < right - left) {
    emptyRect(rect);
    return;
  }
  // Our surfaces show every colour, so no palette needs selecting first.
  RECT square = {rect.left + left, rect.top + top, rect.left + right, rect.top + bottom};
  RECT frame = square;
  InflateRect(&frame, -2, -2);
  HBRUSH edge = CreateSolidBrush(GetTextColor(dc.m_hDC));
  FrameRect(dc.m_hDC, &frame, edge);
  DeleteObject(edge);
  RECT fill = square;
  // The fill sits one pixel inside the frame: a square from 0 to 16 is framed from 2 to 14 and
  // filled from 3 to 13.
  InflateRect(&fill, -3, -3);
  HBRUSH inside = CreateSolidBrush(GetNearestColor(dc.m_hDC, color));
  FillRect(dc.m_hDC, &fill, inside);
  DeleteObject(inside);
  rect.left += right - left;
}

bool QorUiCellManager::setShowMessages(bool on)
{
  const bool previous = gShowMessages;
  gShowMessages = on;
  return previous;
}

bool QorUiCellManager::showsMessages()
{
  return gShowMessages;
}

void QorUiCellManager::reportMessage(const QorUiCellBase*, const std::string& text)
{
  if (gShowMessages)
    qorShowWarning(text.c_str());
}
