// QorUiCellBase.h - what every grid cell shares: its title and flags, the
// protocol a host control drives it through (draw into a rectangle, edit in
// place, give and take its value as text, archive itself), the helpers that
// lay out pieces from left to right, and the process-wide message switch.
#pragma once
#include <memory>
#include <string>

#include "KyAfxFrame.h"
#include "KyAfxObject.h"
#include "KyWinGdi.h"

class QorUiArchive;

/// A device context wrapped for one drawing call: it attaches the host's
/// handle and gives it back, never deleting it.
template <class DC> class QorDCBase : public DC {
public:
  explicit QorDCBase(HDC dc) : mAttached(this->Attach(dc) ? 1 : 0) {}
  ~QorDCBase()
  {
    if (mAttached)
      this->Detach();
    mAttached = 0;
  }
  QorDCBase(const QorDCBase&) = delete;
  QorDCBase& operator=(const QorDCBase&) = delete;

  BOOL PtVisible(int x, int y) const { return ::PtVisible(this->m_hDC, x, y); }
  BOOL RectVisible(const RECT* rect) const { return ::RectVisible(this->m_hDC, rect); }
  BOOL TextOut(int x, int y, const char* text, int length)
  {
    return ::TextOut(this->m_hDC, x, y, text, length);
  }
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT length,
                  const int* dx)
  {
    return ::ExtTextOut(this->m_hDC, x, y, options, rect, text, length, dx);
  }
  /// The packed width (low 16 bits) and height (high 16 bits), each sign-extended.
  SIZE TabbedTextOut(int x, int y, const char* text, int length, int tabCount, const int* tabStops,
                     int origin)
  {
    const LONG packed =
        ::TabbedTextOut(this->m_hDC, x, y, text, length, tabCount, tabStops, origin);
    return {static_cast<std::int16_t>(packed & 0xFFFF),
            static_cast<std::int16_t>((static_cast<DWORD>(packed) >> 16) & 0xFFFF)};
  }
  int DrawText(const char* text, int length, RECT* rect, UINT format)
  {
    return ::DrawText(this->m_hDC, text, length, rect, format);
  }
  int DrawTextEx(char* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
  {
    return ::DrawTextEx(this->m_hDC, text, length, rect, format, params);
  }
  BOOL GrayString(HBRUSH brush, GRAYSTRINGPROC output, LONG_PTR data, int length, int x, int y,
                  int width, int height)
  {
    return ::GrayString(this->m_hDC, brush, output, data, length, x, y, width, height);
  }
  int Escape(int escape, int inCount, const char* in, void* out)
  {
    return ::Escape(this->m_hDC, escape, inCount, in, out);
  }

private:
  int mAttached;
};

/// True when |a - b| is not above the tolerance.
bool qorEqualWithin(double a, double b, double tolerance);

/// A typed value at one place of a worksheet or report-list row. Its kind is
/// its run-time class; copying, the clipboard and the tables test kinds with
/// IsKindOf, so a derived kind passes for its base.
class QorUiCellBase : public CObject {
  DECLARE_DYNAMIC(QorUiCellBase)
public:
  enum Flag : int {
    kDisabled = 0x01,
    kLocked = 0x02,
    kPasteProtected = 0x04,
    kAllowsEmpty = 0x08,
    kEmpty = 0x10,
    kAllowsVaries = 0x20,
    kVaries = 0x40,
  };
  /// Results of `edit`.
  enum EditResult : int { kNotEditable = 0, kTaken = 1, kUnchanged = 2 };

  QorUiCellBase() = default;
  /// Each kind's copy constructor then takes the source's title, flags and
  /// every archived field through `copyFrom`.
  QorUiCellBase(const QorUiCellBase& source);
  QorUiCellBase& operator=(const QorUiCellBase&) = delete;
  ~QorUiCellBase() override;

  virtual std::string kindName() const;
  virtual std::string valueText() const { return {}; }
  /// Parses the text into the value; false (nothing changed) when refused.
  virtual bool setValueFromText(const std::string& text);
  virtual bool isDisabled() const { return flag(kDisabled); }
  virtual int setDisabled(bool on) { return setFlag(kDisabled, on); }
  virtual bool isLocked() const { return flag(kLocked); }
  virtual int setLocked(bool on) { return setFlag(kLocked, on); }
  virtual bool isPasteProtected() const { return flag(kPasteProtected); }
  virtual int setPasteProtected(bool on) { return setFlag(kPasteProtected, on); }
  /// Edits the value over `rect` of `parent` (client coordinates): 1 when a
  /// new value was taken, 2 when cancelled or unchanged, 0 when not editable here.
  virtual int edit(HWND parent, const RECT& rect);
  virtual void draw(HDC dc, const RECT& rect);
  virtual void archiveOwnFields(QorUiArchive& ar) = 0;
  virtual bool refreshStates() { return false; }
  /// A new cell like this one; the caller owns it.
  virtual std::unique_ptr<QorUiCellBase> clone() const = 0;
  /// The group, the name tag and the flags; kinds add their fields around it.
  virtual void archive(QorUiArchive& ar);
  /// Copies a source of this kind (or a derived one); any other source changes nothing.
  virtual void copyFrom(const QorUiCellBase* source, bool transferNames);

  /// The title, or the kind name when there is none.
  std::string title() const { return mTitle.empty() ? kindName() : mTitle; }
  void setTitle(const std::string& title) { mTitle = title; }
  int flags() const { return mFlags; }
  bool allowsEmpty() const { return flag(kAllowsEmpty); }
  int setAllowsEmpty(bool on) { return setFlag(kAllowsEmpty, on); }
  bool isEmpty() const { return flag(kEmpty); }
  int setEmpty(bool on) { return setFlag(kEmpty, on); }
  bool allowsVaries() const { return flag(kAllowsVaries); }
  int setAllowsVaries(bool on) { return setFlag(kAllowsVaries, on); }
  bool isVaries() const { return flag(kVaries); }
  int setVaries(bool on) { return setFlag(kVaries, on); }
  void reportMessage(const std::string& text) const;
  void notifyValueChanged() const;
  void notifyCellAdded(QorUiCellBase* cell) const;
  /// The object when it is of this cell's kind, else null.
  const CObject* sameKind(const CObject* object) const;

  // Pieces drawn from the left edge of `rect`, which moves right past each;
  // a piece that does not fit empties the rectangle.
  static void drawBitmap(QorDCBase<CDC>& dc, RECT& rect, const char* library, UINT bitmapId,
                         int sourceLeft, int sourceTop, int sourceRight);
  static void drawSwatch(QorDCBase<CDC>& dc, RECT& rect, COLORREF color, int left, int top,
                         int right, int bottom);
  static void drawIcon(QorDCBase<CDC>& dc, RECT& rect, HICON icon, int width, int height);
  /// The text, or its longest prefix with "..." that fits, or nothing.
  static void drawText(QorDCBase<CDC>& dc, RECT& rect, const std::string& text);

protected:
  /// The dialog (or property sheet) at or above `parent` that in-place
  /// editing passes clicks on to; null when there is none.
  static CWnd* editCompanion(HWND parent);

private:
  bool flag(int mask) const { return (mFlags & mask) != 0; }
  int setFlag(int mask, bool on) { return mFlags = on ? (mFlags | mask) : (mFlags & ~mask); }
  std::string mTitle;
  std::int32_t mFlags = 0;
};

/// The process-wide switch that lets cells' messages reach the user.
class QorUiCellManager {
public:
  virtual ~QorUiCellManager() = default;
  /// Sets the switch; answers the previous setting.
  static bool setShowMessages(bool on);
  static bool showsMessages();
  /// Shows the text as a warning while the switch is on.
  static void reportMessage(const QorUiCellBase* cell, const std::string& text);
  static void onValueChanged() {}
  static void onCellAdded(QorUiCellBase*) {}
  static void onCellDestroyed(QorUiCellBase*) {}
};

/// Each kind's archive: its group around its base kind's part and its own fields.
#define QOR_UI_CELL_ARCHIVE(kind, base)                                                            \
  void kind::archive(QorUiArchive& ar)                                                             \
  {                                                                                                \
    ar.beginGroup();                                                                               \
    base::archive(ar);                                                                             \
    kind::archiveOwnFields(ar);                                                                    \
    ar.endGroup();                                                                                 \
  }
