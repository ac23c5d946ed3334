// KyAfxFileDialog.cpp - file dialogs.
#include "KyAfxFileDialog.h"

#include <algorithm>
#include <vector>

// Wraps the system's open and save dialogs: the constructor stores the texts, DoModal lends them
// to m_ofn for one call and keeps the chosen path, and the name getters cut their answers from
// that path.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : mOpen(openFileDialog), mExtension(defaultExtension ? defaultExtension : ""),
      mPath(fileName ? fileName : "")
{
  m_pParentWnd = parent;
  m_ofn.Flags = flags;
  // "Text|*.ext||": the bars become the zeros that end each text.
  mFilter = filter ? filter : "";
  std::replace(mFilter.begin(), mFilter.end(), '|', '\0');
}

INT_PTR CFileDialog::DoModal()
{
  // The dialog writes its answer into this buffer; it starts with the proposed name, cut to 4095
  // characters so that a closing zero stays.
  std::vector<char> path(4096, '\0');
  std::copy_n(mPath.begin(), std::min(mPath.size(), path.size() - 1), path.begin());
  m_ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : GetActiveWindow();
  m_ofn.lpstrFilter = mFilter.empty() ? nullptr : mFilter.c_str();
  m_ofn.lpstrDefExt = mExtension.empty() ? nullptr : mExtension.c_str();
  m_ofn.lpstrFile = path.data();
  m_ofn.nMaxFile = static_cast<DWORD>(path.size());
  const BOOL chosen = mOpen ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
  // The buffer dies with this call, so m_ofn must not keep pointing at it.
  m_ofn.lpstrFile = nullptr;
  if (!chosen)
    return IDCANCEL;
  mPath = path.data();
  return IDOK;
}

std::string CFileDialog::GetFileName() const
{
  const std::size_t slash = mPath.find_last_of("/\\");
  return slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const
{
  const std::string name = GetFileName();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const
{
  const std::string name = GetFileName();
  // Without a dot, rfind gives npos and the whole name stays; "a.tar.gz" gives "a.tar".
  return name.substr(0, name.rfind('.'));
}
