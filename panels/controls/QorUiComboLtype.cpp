// QorUiComboLtype.cpp - the linetype, class and colour choosers.
#include "QorUiComboLtype.h"

#include <algorithm>

#include "KyDbPlaceHolder.h"
#include "KyDbSymbolTable.h"
#include "KyEdUi.h"
#include "KyUiPickDialogs.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "QorBitmap.h"
#include "QorCommonImages.h"
#include "QorDbAccessUtils.h"
#include "QorEditBoxNames.h"
#include "QorPanelsApp.h"
#include "QorStrObjIdList.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"
#include "QorUiDlgLtype.h"
#include "QorUiMarkers.h"
#include "QorUiMeasureDc.h"
#include "QorUiWindowGuards.h"

namespace {

// These carry the values of the Win32 CS_ class styles and go unchanged into the window class's
// style.
constexpr UINT kClassVRedraw = 0x1;
constexpr UINT kClassHRedraw = 0x2;
constexpr UINT kClassDblClks = 0x8;
constexpr UINT kClassParentDc = 0x80;
constexpr BYTE kNoCollapse = 0x04; // palette entries kept apart from the system palette

std::string reserved(KyDb::ReservedStringId id)
{
  return kydbGetReservedString(id, true);
}

} // namespace

// Linetypes.

QorUiComboLtype::QorUiComboLtype(KyDbDatabase* database)
    : mDatabase(database ? database : qorWorkingDatabase())
{
}

// Fills the box in three steps: the linetypes of the database, the selection, and last the item
// that opens the linetype dialog. It may run again on a box that already has its window, since
// subclassing is then skipped and the list is emptied first.
void QorUiComboLtype::initialize(CWnd* parent, int id, const char* initialName)
{
  // Set before the window is looked at, so the name is kept even when the control can't be
  // subclassed and the list stays unfilled.
  mSelectedName = initialName ? initialName : reserved(KyDb::kContinuous);
  if (!parent || (!m_hWnd && !SubclassDlgItem(static_cast<UINT>(id), parent)))
    return;
  ResetContent();
  QorStrObjIdList linetypes;
  if (mDatabase)
    qorGetSymbolTableNames(KyDbLinetypeTableRecord::desc(), linetypes, true, mDatabase);
  for (QorStrObjIdListIterator it(linetypes); !it.done(); it.next()) {
    QorRmCString stored;
    KyDbObjectId record;
    it.getCurrent(stored, record);
    const std::string name = stored.c_str();
    // Names with a bar belong to external references.
    if (qorUiSameText(name, reserved(KyDb::kByLayer)) ||
        qorUiSameText(name, reserved(KyDb::kByBlock)) || name.find('|') != std::string::npos)
      continue;
    // The index AddString returns is where the item landed, which in a sorted box need not be the
    // end, so the item data goes to that index at once.
    const int index = AddString(name.c_str());
    SetItemData(index, kLinetypeItem);
    if (qorUiSameText(name, mSelectedName))
      SetCurSel(index);
  }
  // Settles the selection once all names are in. A name that isn't found is replaced by the
  // reserved continuous name, both in the box and in mSelectedName.
  if (SelectString(-1, mSelectedName.c_str()) < 0) {
    mSelectedName = reserved(KyDb::kContinuous);
    SelectString(-1, mSelectedName.c_str());
  }
  const std::string more = qorPanelsText(kDialogItemText);
  // Added after the selection is settled. Its item data, not its text, marks it as the dialog item
  // for onSelChange().
  SetItemData(AddString(more.c_str()), kDialogItem);
}

// Selects the name, adding it to the list first when it isn't there, for example a linetype the
// dialog has just brought in.
int QorUiComboLtype::selectName(const std::string& name)
{
  mSelectedName = name;
  if (const int found = SelectString(-1, name.c_str()); found >= 0)
    return found;
  const int current = GetCurSel();
  // InsertString doesn't sort. Called from onSelChange() the current item is the dialog item, so
  // the new name lands directly above it: with the dialog item at 4, the name takes 4 and the
  // dialog item moves to 5.
  const int at = InsertString(current, name.c_str()); // -1 appends
  SetItemData(at, kLinetypeItem);
  return SelectString(-1, name.c_str());
}

void QorUiComboLtype::onSelChange()
{
  const int index = GetCurSel();
  if (index >= 0 && GetItemData(index) == kDialogItem) {
    QorUiDlgLtype dialog(GetParent(), 0, mDatabase);
    dialog.setSelectedName(mSelectedName);
    if (dialog.DoModal() == IDOK)
      mSelectedName = dialog.getSelectedName();
    // Runs after OK and cancel alike, because the dialog item must not stay selected as if it were
    // a linetype.
    selectName(mSelectedName); // the previous name again after a cancel
  }
  CString text;
  // Read back from the list, so the member holds the name as the list spells it. With nothing
  // selected GetLBText fails and the earlier name stays.
  if (GetLBText(GetCurSel(), text) >= 0)
    mSelectedName = static_cast<const char*>(text);
}

BOOL QorUiComboLtype::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // The selection is handled before the base class gets the notification, so selectedName state is
  // already up to date by then.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
    onSelChange();
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

// Classes.

QorUiComboExClass::~QorUiComboExClass() = default;

void QorUiComboExClass::prepareControl()
{
  QorUiComboBoxEx::prepareControl();
  if (mImagesReady || !m_hWnd)
    return;
  // An image list set beforehand is kept; only a box without one gets its own. It starts empty and
  // grows as fill() adds icons.
  if (!GetImageList() && mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1))
    SetImageList(&mImages);
  mImagesReady = true;
}

// Lists the classes in the order given, with the class pointer as item data. The box doesn't own
// the classes, so they must outlive the items. An index of -1 leaves the selection alone.
void QorUiComboExClass::fill(const std::vector<const KyRxClass*>& classes, int index)
{
  if (!m_hWnd)
    return;
  QorUiMeasureDc measure(m_hWnd);
  const int before = GetDroppedWidth();
  prepareControl();
  ResetContent();
  // Without an image list the box is left empty, as the content has already been reset.
  if (!GetImageList())
    return;
  int widest = 0;
  for (const KyRxClass* cls : classes) {
    std::string name;
    qorGetClassDisplayName(cls, name);
    // A class without an icon keeps -1 and is still listed.
    int image = -1;
    if (const std::unique_ptr<QorIcon> icon = qorGetClassIcon(cls)) {
      HICON handle = kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data());
      image = ImageList_AddIcon(GetImageList(), handle);
      // The image list holds its own copy of the picture, so the icon is destroyed right after it
      // is added.
      DestroyIcon(handle);
    }
    insertItem(name, image, reinterpret_cast<DWORD_PTR>(cls), false);
    widest = std::max(widest, measure.width(name));
  }
  SetDroppedWidth(static_cast<UINT>(std::max(before, widest) + GetSystemMetrics(SM_CXSMICON) +
                                    2 * GetSystemMetrics(SM_CXVSCROLL)));
  // When the wanted item can't be selected, the selection kept from before is dropped instead of
  // pointing into the old list.
  if (GetCount() > 0 && index != -1 && selectAndKeep(index) < 0)
    forgetSelection();
}

void QorUiComboExClass::addAllItem()
{
  // Item data 0 makes classAt() return null for this item, and findClass() with a null class looks
  // for it.
  insertItem(qorUiAllText(), allItemImage(), 0, false);
}

// Null has two meanings here: an index outside the list, or an item that stands for no class, such
// as the one addAllItem() inserts.
const KyRxClass* QorUiComboExClass::classAt(int index) const
{
  if (!m_hWnd || index < 0 || index >= GetCount())
    return nullptr;
  return reinterpret_cast<const KyRxClass*>(GetItemData(index));
}

int QorUiComboExClass::findClass(const KyRxClass* cls) const
{
  return findItemData(reinterpret_cast<DWORD_PTR>(cls));
}

int QorUiComboExClass::selectClass(const KyRxClass* cls)
{
  return selectAndKeep(findClass(cls));
}

int QorUiComboExClass::selectText(const std::string& text)
{
  return selectAndKeep(m_hWnd ? FindStringExact(-1, text.c_str()) : -1);
}

std::string QorUiComboExClass::itemTextOf(int index) const
{
  // Class items take their name from the class itself; an item without a class falls back to the
  // text in the list.
  if (const KyRxClass* cls = classAt(index)) {
    std::string name;
    return qorGetClassDisplayName(cls, name);
  }
  return itemText(index);
}

// Empties only the box's own list; one supplied from outside isn't touched. Index 0 is removed
// each time because the remaining images move down.
void QorUiComboExClass::releaseImages()
{
  mImagesReady = false;
  while (mImages.GetSafeHandle() && mImages.GetImageCount() > 0)
    mImages.Remove(0);
}

LRESULT QorUiComboExClass::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Done while the window still exists, before the base class handles its destruction.
  if (message == WM_DESTROY)
    releaseImages();
  return QorUiComboBoxEx::WindowProc(message, wParam, lParam);
}

// Colours.

namespace {

void registerColorClass(const char* name, UINT style)
{
  WNDCLASSEX wc;
  // Each box constructed comes through here, so a class that is already registered ends the call.
  if (GetClassInfoEx(nullptr, name, &wc))
    return;
  wc = WNDCLASSEX();
  wc.style = style;
  wc.lpfnWndProc = DefWindowProc; // the class library binds each window to its object
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = name;
  RegisterClassEx(&wc);
}

void drawLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF color)
{
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  // The old pen goes back first, since a pen can't be deleted while it is selected into a context.
  SelectObject(dc, old);
  DeleteObject(pen);
}

/// A one-pixel frame: top and left in one colour, bottom and right in the other.
void drawFrame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
  // LineTo leaves out its end point, so each side starts where the one before it stopped. For a
  // frame 10 wide and 6 high at the origin, the last line runs from x 9 to -1 and so paints 9 down
  // to 0, giving the bottom-left corner the second colour.
  drawLine(dc, r.left, r.bottom - 1, r.left, r.top, topLeft);
  drawLine(dc, r.left, r.top, r.right - 1, r.top, topLeft);
  drawLine(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
  drawLine(dc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, bottomRight);
}

} // namespace

// The window classes are registered here so that they exist before create() names one of them.
QorComboColor::QorComboColor(bool destroyAfterChoice) : mDestroyAfterChoice(destroyAfterChoice)
{
  registerColorClass(kClassName, kClassVRedraw | kClassHRedraw | kClassDblClks);
  registerColorClass(kDropClassName, kClassVRedraw | kClassHRedraw | kClassParentDc);
}

BOOL QorComboColor::create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  if (!CreateEx(WS_EX_NOPARENTNOTIFY, kClassName, "", style | WS_CHILD, rect, parent, id))
    return FALSE;
  // The window text is the index as a decimal number, kept in step by setColorIndex() and the
  // colour dialog; the name seen in the box is painted separately.
  SetWindowText(std::to_string(mColorIndex).c_str());
  rebuildPalette();
  return TRUE;
}

// Puts the box in the place of an existing control, such as a placeholder in a dialog template,
// and takes over its id.
BOOL QorComboColor::createFromControl(DWORD style, UINT id, CWnd* parent)
{
  CWnd* control = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  if (!control)
    return FALSE;
  RECT place;
  control->GetWindowRect(&place);
  // GetWindowRect gives screen coordinates, while a child window is placed in its parent's client
  // coordinates.
  parent->ScreenToClient(&place);
  // The rectangle has to be read before this. Afterwards the id is free for the new box.
  control->DestroyWindow();
  return create(style, place, parent, id);
}

void QorComboColor::rebuildPalette()
{
  // The old palette must go first, because CreatePalette attaches to an object that holds no
  // handle.
  mPalette.DeleteObject();
  // The display has more than 8 bits a pixel: the palette of the box's context is copied.
  HDC dc = m_hWnd ? GetDC(m_hWnd) : nullptr;
  HPALETTE source = dc ? static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL)) : nullptr;
  if (!source)
    source = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  LOGPALETTE log;
  log.palNumEntries = static_cast<WORD>(::GetPaletteEntries(source, 0, 256, log.palPalEntry));
  for (int i = 0; i < log.palNumEntries; ++i)
    log.palPalEntry[i].peFlags = kNoCollapse;
  mPalette.CreatePalette(&log);
  if (dc)
    ReleaseDC(m_hWnd, dc);
}

// Takes the index without a range check and sends no notification to the parent. An index that
// isShownIndex() refuses is stored, but the field is painted blank.
void QorComboColor::setColorIndex(int index)
{
  mColorIndex = index;
  if (m_hWnd) {
    SetWindowText(std::to_string(index).c_str());
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
}

bool QorComboColor::isShownIndex(int index) const
{
  // Indexes 0 and 256 count only when the window has the kAllowMetaColors style; 1 to 255 always
  // do, and 257 never does.
  const bool meta = m_hWnd && (GetStyle() & kAllowMetaColors);
  return (index >= 1 && index <= 255) || (meta && (index == 0 || index == 256));
}

RECT QorComboColor::buttonRect() const
{
  RECT client;
  GetClientRect(&client);
  // The button is a square as high as the client area: in a box of 120 by 20 it spans x 100 to
  // 120.
  const int side = client.bottom - client.top;
  return {client.right - side, client.top, client.right, client.bottom};
}

// Also stores the button and text rectangles for others: setPressed() invalidates the first, and
// paintSwatchAndName() lays itself out in the second, so this must be painted first.
void QorComboColor::paintButton(CDC& dc, const RECT& client)
{
  mButtonRect = buttonRect();
  RECT field = client;
  field.right = mButtonRect.left;
  FillRect(dc, &field, GetSysColorBrush(COLOR_WINDOW));
  drawFrame(dc, field, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  InflateRect(&field, -1, -1);
  drawFrame(dc, field, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  // With a client area of 120 by 20 and the button at x 100, the text area is 3 to 95 across and 1
  // to 19 down.
  mTextRect = {client.left + 3, client.top + 1, mButtonRect.left - 2 - 3, client.bottom - 1};
  const bool pressed = isPressed();
  FillRect(dc, &mButtonRect, GetSysColorBrush(COLOR_BTNFACE));
  // Pressing swaps the two frame colours, which makes the raised button look sunken; the dots
  // shift along with it.
  drawFrame(dc, mButtonRect, GetSysColor(pressed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT),
            GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW));
  RECT dots = mButtonRect;
  OffsetRect(&dots, pressed ? 0 : -1, pressed ? 1 : 0);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_3DDKSHADOW));
  DrawText(dc, "...", -1, &dots, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void QorComboColor::paintSwatchAndName(CDC& dc)
{
  if (!isShownIndex(mColorIndex))
    return;
  const int height = mTextRect.bottom - mTextRect.top;
  // A text area 18 high from (3, 1) gives a swatch of 16 by 16 at (12, 2).
  const int side = height - 2;
  const int left = mTextRect.left + height / 2;
  const int top = mTextRect.top + (height - side) / 2;
  RECT swatch = {left, top, left + side, top + side};
  const bool meta = mColorIndex == 0 || mColorIndex == 256;
  // Indexes 0 and 256 have no fixed colour of their own to show, so their swatch is filled with
  // the window colour.
  const COLORREF color = meta ? GetSysColor(COLOR_WINDOW) : qorColorIndexToRgb(mColorIndex);
  HPALETTE oldPalette = mPalette.GetSafeHandle() ? SelectPalette(dc, mPalette, FALSE) : nullptr;
  HBRUSH fill = CreateSolidBrush(color);
  FillRect(dc, &swatch, fill);
  DeleteObject(fill);
  HBRUSH edge = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
  FrameRect(dc, &swatch, edge);
  DeleteObject(edge);
  if (oldPalette)
    SelectPalette(dc, oldPalette, FALSE);
  // The name in the box's font (or its nearest ancestor's) at medium weight.
  LOGFONT face;
  HFONT own = nullptr;
  for (CWnd* w = this; w && !own; w = w->GetParent())
    own = w->GetFont();
  // If no window up the chain has a font, an empty description is used; weight and height are set
  // below in either case.
  if (!own || !GetObject(own, sizeof face, &face))
    face = LOGFONT();
  face.lfWeight = 500;
  face.lfHeight = side - 4;
  HFONT font = CreateFontIndirect(&face);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT text = mTextRect;
  text.left += side * 3 / 2;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const std::string name = qorColorIndexText(mColorIndex, true);
  DrawText(dc, name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

void QorComboColor::paint()
{
  PAINTSTRUCT ps;
  CDC window(BeginPaint(m_hWnd, &ps));
  RECT client;
  GetClientRect(&client);
  {
    // Painting goes to a memory context to avoid flicker. Its destructor copies the picture to the
    // window, so this scope must close before EndPaint.
    CMemDC dc(&window, &client);
    paintButton(dc, client);
    paintSwatchAndName(dc);
  }
  EndPaint(m_hWnd, &ps);
}

void QorComboColor::setPressed(bool pressed)
{
  // Only bit 0 is the pressed state; the other bits pass through unchanged, so 3 becomes 2 on
  // release.
  mPressed = pressed ? (mPressed | 1u) : (mPressed & ~1u);
  ::InvalidateRect(m_hWnd, &mButtonRect, TRUE);
}

void QorComboColor::runColorDialog()
{
  // The dialog works on a copy, so a cancel leaves the box as it was.
  int index = mColorIndex;
  bool chosen = false;
  {
    QorKymoModalSafety safety;
    chosen = kyedSetColorDialog(index, (GetStyle() & kAllowMetaColors) != 0, -1);
  }
  if (!chosen)
    return;
  const bool changed = index != mColorIndex;
  mColorIndex = index;
  SetWindowText(std::to_string(index).c_str());
  HWND parent = ::GetParent(m_hWnd);
  const WORD id = static_cast<WORD>(GetDlgCtrlID());
  // Parent, id and handle are copied before any message goes out, because a handler in the parent
  // may destroy this box.
  const HWND self = m_hWnd;
  // kChanged is sent only for a different index and always ahead of kChosen. Picking 7 when 7 is
  // already set sends kChosen alone.
  if (changed)
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, kChanged), reinterpret_cast<LPARAM>(self));
  ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, kChosen), reinterpret_cast<LPARAM>(self));
  // Tests the local copy, so no member is touched once the window is gone.
  if (!IsWindow(self))
    return;
  if (mDestroyAfterChoice)
    PostMessage(WM_DESTROY);
  else
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT QorComboColor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Worked out for every message but meaningful only for the mouse ones. The macros keep the sign,
  // which matters because a captured mouse can report positions left of or above the box.
  const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
  case WM_PAINT:
    paint();
    return 0;
  case WM_LBUTTONDOWN:
  // The window class asks for double clicks, so the second of two quick presses arrives as this
  // message and must act like a plain press.
  case WM_LBUTTONDBLCLK:
    mButtonRect = buttonRect();
    if (PtInRect(&mButtonRect, at)) {
      setPressed(true);
      SetCapture();
    }
    return 0;
  case WM_MOUSEMOVE:
    // Dragging off the button cancels the press. Moving back doesn't press it again, as the
    // capture is gone.
    if (GetCapture() == m_hWnd && !PtInRect(&mButtonRect, at)) {
      ReleaseCapture();
      setPressed(false);
    }
    return 0;
  case WM_LBUTTONUP: {
    // Read before the release below, since it decides whether this click began on the button.
    const bool captured = GetCapture() == m_hWnd;
    // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds nothing
    // to do. The capture in turn is given up before the dialog opens, which needs the mouse.
    setPressed(false);
    if (captured)
      ReleaseCapture();
    if (captured && PtInRect(&mButtonRect, at))
      runColorDialog();
    return 0;
  }
  // When another window takes the capture, the button comes up again and no dialog opens.
  case WM_CAPTURECHANGED:
    if (isPressed())
      setPressed(false);
    return 0;
  default:
    return CWnd::WindowProc(message, wParam, lParam);
  }
}

void qorDdxComboExClass(CDataExchange* dx, int id, QorUiComboExClass& box)
{
  qorDdxComboBoxEx(dx, id, box);
}
