// QorRegDefsPs.h - the page a property sheet last showed, remembered per
// sheet class under the application's "Dialogs\<application>-PropSheets".
#pragma once

class CPropertySheet;
class CWnd;
class QorAppOvx;

class QorRegDefsPs {
public:
  virtual ~QorRegDefsPs() = default;

  /// Brings the remembered page to the front: the first page of that class.
  static void restoreActivePage(CPropertySheet* sheet, QorAppOvx* application);
  static void saveActivePage(CPropertySheet* sheet, QorAppOvx* application);
  /// For a page: the sheet it sits on.
  static void saveActivePageOfParent(CWnd* page, QorAppOvx* application);
};
