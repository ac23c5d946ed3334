// QorStreamGrDraw.h - the output stream that draws on the screen with the
// host's temporary vectors instead of into the drawing.
#pragma once
#include <vector>

#include "QorStreamKymo.h"

/// Lines reach the screen in the user coordinates of the stream's drawing,
/// in the stream's current colour (or XOR ink), highlighted when asked; the
/// next redraw takes them off.
class QorStreamGrDraw : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamGrDraw)
  QorStreamGrDraw() = default;
  explicit QorStreamGrDraw(KyDbDatabase* database) : QorStreamKymo(database) {}

  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;

  void pushXorInk(bool on) { mXorInk.push_back(on); }
  /// Popping the last one leaves ink off.
  void popXorInk() { popFrom(mXorInk); }
  bool xorInk() const { return mXorInk.back(); }
  void pushHighlight(bool on) { mHighlight.push_back(on); }
  void popHighlight() { popFrom(mHighlight); }
  bool highlight() const { return mHighlight.back(); }

private:
  static void popFrom(std::vector<bool>& stack)
  {
    if (stack.size() > 1)
      stack.pop_back();
  }
  std::vector<bool> mXorInk{false};
  std::vector<bool> mHighlight{false};
};
