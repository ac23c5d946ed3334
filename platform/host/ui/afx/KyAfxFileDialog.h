// KyAfxFileDialog.h - the open and save dialogs of the class library over the
// window system's file dialogs, with filters written as "Text|*.ext||".
#pragma once
#include <string>

#include "KyAfxWnd.h"
#include "KyWinCommonDialogs.h"

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
public:
  CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
              const char* fileName = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
              const char* filter = nullptr, CWnd* parent = nullptr);

  /// IDOK with the chosen path, IDCANCEL when the user gives none.
  INT_PTR DoModal() override;
  std::string GetPathName() const { return mPath; }
  /// The path's last part, its extension and the name without it.
  std::string GetFileName() const;
  std::string GetFileExt() const;
  std::string GetFileTitle() const;

  OPENFILENAME m_ofn;

private:
  bool mOpen;
  std::string mExtension;
  std::string mFilter; // the pairs, each ended by a zero, the last pair by another
  std::string mTitle;
  std::string mPath;
};
