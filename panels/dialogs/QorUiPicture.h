// QorUiPicture.h - a picture read from an image file, measured and drawn
// into device contexts and windows, as the family's previews show them.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "KyAfxWnd.h"

struct IPicture;

/// Holds one picture (or none). A file that is missing or holds no readable
/// image leaves the holder empty.
class QorUiPicture {
public:
  QorUiPicture() = default;
  virtual ~QorUiPicture();
  QorUiPicture(const QorUiPicture&) = delete;
  QorUiPicture& operator=(const QorUiPicture&) = delete;

  /// True when the file could be read whole (its picture may still be
  /// unreadable: `hasPicture` tells); the previous picture goes either way.
  bool load(const char* fileName);
  /// The picture of an image file's bytes held in memory; whether it reads.
  bool loadBytes(std::span<const std::uint8_t> bytes);
  bool hasPicture() const;
  /// Sizes in 0.01 mm; -1 without picture.
  long himetricWidth() const;
  long himetricHeight() const;
  /// Sizes in the device's pixels; -1 without picture or device.
  long pixelWidth(HDC dc) const;
  long pixelHeight(HDC dc) const;
  /// Draws the source part (pixels) into the target; false without
  /// picture, device or size.
  bool render(HDC dc, const RECT* target, const RECT* source) const;
  bool render(HDC dc, const RECT* target) const;
  /// The same inside the window's paint cycle.
  bool paint(CWnd* window, const RECT* target, const RECT* source) const;
  bool paint(CWnd* window, const RECT* target) const;

private:
  void release();
  IPicture* mPicture = nullptr; // one reference held
};
