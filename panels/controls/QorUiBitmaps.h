// QorUiBitmaps.h - pictures on the family's dialogs: a bitmap resource or a
// picture file stretched over an owner-drawn button, the same over a list
// of bitmap ids, and a window of its own class that draws chosen images of
// a strip over a background bitmap (a diagram with highlighted parts).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"

class QorUiPicture;

class QorUiCtrlBitmap : public CButton {
public:
  QorUiCtrlBitmap();
  ~QorUiCtrlBitmap() override;

  /// The bitmap of the current resource module with the button's colours;
  /// width and height 0 take the bitmap's own. False (nothing changed) for
  /// id 0; false with nothing shown when the bitmap can't be loaded.
  bool setBitmap(UINT id, int width, int height);
  /// False for no path; a file that doesn't read leaves an empty picture.
  bool setPicture(const char* path);
  UINT getBitmapId() const { return mBitmapId; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  void drawItem(const DRAWITEMSTRUCT* item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void release();
  UINT mBitmapId = 0;
  HBITMAP mBitmap = nullptr;
  std::unique_ptr<QorUiPicture> mPicture;
  int mWidth = 0;
  int mHeight = 0;
};

class QorUiCtrlMultiBitmap : public QorUiCtrlBitmap {
public:
  /// Shows the first id, looked up in the named resource module.
  void setBitmaps(const std::string& moduleName, const std::vector<UINT>& ids);
  /// False (nothing changed) for n past the ids.
  bool showBitmap(std::size_t n);

private:
  std::vector<UINT> mIds;
  std::string mModule;
};

class QorUiCtrlBitmapOverlay : public CWnd {
public:
  static constexpr const char* kClassName = "QorUiCtrlBitmapOverlay";

  QorUiCtrlBitmapOverlay();
  explicit QorUiCtrlBitmapOverlay(const std::string& name);
  QorUiCtrlBitmapOverlay(const std::string& name, UINT background, UINT strip, COLORREF transparent,
                         int imageWidth);
  ~QorUiCtrlBitmapOverlay() override;

  static void registerClass();
  BOOL create(CWnd* parent, UINT id, const RECT& rect, DWORD style);
  /// True only when the background, the strip and the image list all came.
  bool setBitmaps(UINT background, UINT strip, COLORREF transparent, int imageWidth);
  /// Image n drawn last (on top); n outside the strip only clears or repaints.
  void showImage(int n, bool clearOthers);
  void getOverlays(std::vector<int>& out) const { out = mDrawn; }
  int imageCount() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void onPaint();
  void releaseBitmaps();
  HBITMAP mBackground = nullptr;
  CImageList mImages;
  COLORREF mTransparent = 0;
  std::string mName;
  std::vector<int> mDrawn; // bottom first
};
