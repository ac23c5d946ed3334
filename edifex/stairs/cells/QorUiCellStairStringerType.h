// QorUiCellStairStringerType.h - the cells of a stair stringer's type and of
// its anchor: a small code drawn as a picture of its strip and its text, and
// chosen in the kind's picker.
#pragma once
#include <span>

#include "QorUiCellBase.h"

/// How one code shows: its text and its frame of the kind's strip.
struct QorStairCodeLook {
  int value;
  unsigned text;
  int frame;
};

/// What the two kinds share; each kind names its strip, looks and picker.
class QorUiCellStairCode : public QorUiCellBase {
public:
  virtual void setValue(int value) { mValue = value; }
  virtual int value() const { return mValue; }
  /// The code's text; empty for a code the kind has no look for.
  std::string valueText() const override;
  /// The code's picker, preset with it; OK takes the chosen one.
  int edit(HWND parent, const RECT& rect) override;
  /// The frame, then the text in the rest; whatever the state flags say.
  void draw(HDC dc, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;

  /// The frame of the strip the code draws.
  int frame() const;

protected:
  struct Strip {
    UINT bitmap;
    int width;
    /// How far one frame lies below the one before.
    int step;
  };
  QorUiCellStairCode() = default;
  QorUiCellStairCode(const QorUiCellStairCode&) = delete;
  virtual std::span<const QorStairCodeLook> looks() const = 0;
  virtual Strip strip() const = 0;
  /// Runs the kind's picker preset with `value`: its result, `value` the chosen code.
  virtual int pick(int& value) const = 0;

private:
  const QorStairCodeLook* look() const;
  std::int32_t mValue = 1;
};

class QorUiCellStairStringerType : public QorUiCellStairCode {
  DECLARE_DYNAMIC(QorUiCellStairStringerType)
public:
  static constexpr UINT kStrip = 1158;
  QorUiCellStairStringerType() = default;
  QorUiCellStairStringerType(const QorUiCellStairStringerType& source);
  std::string kindName() const override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;

protected:
  std::span<const QorStairCodeLook> looks() const override;
  Strip strip() const override { return {kStrip, 24, 16}; }
  int pick(int& value) const override;
};

class QorUiCellStairStringerAnchorType : public QorUiCellStairCode {
  DECLARE_DYNAMIC(QorUiCellStairStringerAnchorType)
public:
  static constexpr UINT kStrip = 1156;
  QorUiCellStairStringerAnchorType() = default;
  QorUiCellStairStringerAnchorType(const QorUiCellStairStringerAnchorType& source);
  std::string kindName() const override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;

protected:
  std::span<const QorStairCodeLook> looks() const override;
  Strip strip() const override { return {kStrip, 31, 15}; }
  int pick(int& value) const override;
};
