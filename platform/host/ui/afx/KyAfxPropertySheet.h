// KyAfxPropertySheet.h - property pages in a sheet: a tab per page, a page
// made when first shown, leaving a page takes its data (or refuses to
// leave), OK and Apply apply every page made, and the wizard's buttons.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "KyAfxWnd.h"

inline constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
inline constexpr int ID_APPLY_NOW = 0x3021;
inline constexpr int ID_WIZBACK = 0x3023;
inline constexpr int ID_WIZNEXT = 0x3024;
inline constexpr int ID_WIZFINISH = 0x3025;
inline constexpr DWORD PSH_WIZARD = 0x0020;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
inline constexpr DWORD PSH_HASHELP = 0x0200;
inline constexpr DWORD PSWIZB_BACK = 0x1;
inline constexpr DWORD PSWIZB_NEXT = 0x2;
inline constexpr DWORD PSWIZB_FINISH = 0x4;
inline constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;
inline constexpr UINT PSM_SETCURSEL = WM_USER + 101;
inline constexpr UINT PSM_CHANGED = WM_USER + 104;
inline constexpr UINT PSM_UNCHANGED = WM_USER + 109;
inline constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
inline constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;
inline constexpr int PSBTN_BACK = 0;
inline constexpr int PSBTN_NEXT = 1;
inline constexpr int PSBTN_FINISH = 2;
inline constexpr int PSBTN_OK = 3;
inline constexpr int PSBTN_APPLYNOW = 4;
inline constexpr int PSBTN_CANCEL = 5;
inline constexpr int PSBTN_HELP = 6;

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
public:
  explicit CPropertyPage(UINT templateId);
  /// The page comes to the front; false keeps the sheet where it was.
  virtual BOOL OnSetActive();
  /// The page goes to the back: its data is taken; false keeps it in front.
  virtual BOOL OnKillActive();
  /// OK or Apply: the page's data is in its members; false stops the sheet.
  virtual BOOL OnApply();
  virtual BOOL OnQueryCancel();
  /// Wizard steps: 0 to the neighbour, -1 to stay, or the template id of a page to go to.
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();
  /// The page's data changed (or not): the sheet's Apply button follows.
  void SetModified(BOOL changed = TRUE);
  CPropertySheet* GetSheet() const { return m_pSheet; }
  /// The module the page's template comes from: the current one unless the page says otherwise.
  virtual HINSTANCE GetResourceModule() const;
  /// The tab's text: the page template's caption.
  virtual std::string GetCaption() const;

  void OnOK() override {}
  void OnCancel() override {}
  /// The sheet's dialog manager takes the keys of its pages.
  BOOL PreTranslateMessage(MSG* msg) override { return CWnd::PreTranslateMessage(msg); }

private:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
public:
  explicit CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

  struct Header {
    DWORD dwFlags = 0;
  } m_psh;

  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(mPages.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const { return GetPage(mActive); }
  int GetActiveIndex() const { return mActive; }
  int GetPageIndex(const CPropertyPage* page) const;
  /// Brings a page to the front as a user's change of tab does; false when refused.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  /// The window's caption, at once when the sheet is open.
  void SetTitle(const char* text);
  const std::string& GetTitle() const { return mCaption; }
  void SetWizardButtons(DWORD buttons);
  /// Presses a sheet button (PSBTN_...) as a user does.
  BOOL PressButton(int button);
  /// A modal sheet ends its loop; a modeless one is destroyed.
  void EndDialog(int result);
  HWND GetTabControl() const { return ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL); }

  virtual INT_PTR DoModal();
  virtual BOOL Create(CWnd* parent = nullptr);
  /// The tabs and the start page; derived sheets run it first.
  virtual BOOL OnInitDialog();
  /// Set by `Create`.
  bool m_bModeless = false;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override { return IsDialogMessage(m_hWnd, msg); }

private:
  friend INT_PTR kyAfxSheetProc(HWND, UINT, WPARAM, LPARAM);
  QorRmDialogTemplate sheetTemplate() const;
  void onInit();
  bool showPage(int index);
  /// Takes the front page's data and applies every page made; false when one refuses.
  bool apply();
  void wizardStep(int id);

  std::string mCaption;
  CWnd* mParent;
  std::vector<CPropertyPage*> mPages;
  int mStart;
  int mActive = -1;
  std::set<const CPropertyPage*> mModified;
};

INT_PTR kyAfxSheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
