// QorUiGaCompDropRefusalsTest.cpp - dragged data that a pane of the
// component editor must refuse without asking the pane anything: data of
// another format, an empty record list, and records whose source pane closed.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompDropTarget.h"

namespace {

/// A pane that would take infills anywhere and notes whether it was asked.
class InfillPane : public CWnd, public QorUiGaCompDropPane {
public:
  // Offers an infill target at any point, so a refusal cannot come from the pane's own answer.
  QorUiGaCompDropData dropTargetAt(const QorUiGaCompDropDataArray&, POINT, bool) override
  {
    asked = true;
    return QorUiGaCompDropData(nullptr, 0, QorUiGaCompDropData::kInfill);
  }
  bool applyDrop(const QorUiGaCompDropDataArray&, const QorUiGaCompDropData&, POINT) override
  {
    applied = true;
    return true;
  }
  void clearDropHighlight() override {}
  bool asked = false;
  bool applied = false;
};

// What is wrong with an otherwise good drag. kNone is the control case: it shows that the same
// set-up is accepted when nothing is spoiled.
enum class Spoil { kNone, kOtherFormat, kNoRecords, kSourcePaneClosed };

struct RefusalCase {
  const char* name;
  Spoil spoil;
  bool taken;
};

class QorUiGaCompDropRefusalTest : public QorUiDocGaPanesTest,
                                   public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(QorUiGaCompDropRefusalTest, OnlyReadableRecordsOfALivePaneReachThePane)
{
  const RefusalCase& c = GetParam();
  CWnd source;
  ASSERT_TRUE(source.CreateEx(0, WC_STATIC, "", WS_CHILD, RECT{0, 0, 10, 10}, &host, 7));
  // The window that began the drag is remembered apart from the records, which carry the host's
  // handle to tell which editor they come from.
  qorSetGaCompDragSourceWindow(source.m_hWnd);
  QorUiGaCompDropDataArray records{std::uint32_t(std::uintptr_t(host.m_hWnd))};
  if (c.spoil != Spoil::kNoRecords)
    records.add(QorUiGaCompDropData(set().infillAt(0), set().infillAt(0)->id(),
                                    QorUiGaCompDropData::kInfill));
  auto bytes = CComObject<KyWinDataObject>::create();
  const unsigned format = c.spoil == Spoil::kOtherFormat
                              ? RegisterClipboardFormat("QorClipSomethingElse")
                              : qorGaCompClipboardFormat();
  bytes->set(CLIPFORMAT(format), records.bytes());
  // Destroyed after its handle was remembered and the data made, as when a pane closes in
  // mid-drag: the bytes are still good but the handle is dead.
  if (c.spoil == Spoil::kSourcePaneClosed)
    source.DestroyWindow();
  COleDataObject data;
  data.Attach(bytes);
  QorUiGaCompDropTarget target;
  InfillPane pane;
  // Both calls get the same data and point, so hovering and dropping must agree on the answer.
  const DROPEFFECT over = target.OnDragOver(&pane, &data, 0, POINT{1, 1});
  const BOOL dropped = target.OnDrop(&pane, &data, DROPEFFECT_COPY, POINT{1, 1});
  EXPECT_EQ(over, c.taken ? DROPEFFECT_COPY : DROPEFFECT_NONE);
  EXPECT_EQ(dropped, c.taken ? TRUE : FALSE);
  EXPECT_EQ(pane.applied, c.taken);
  // For an empty record list the test demands the refusal alone and leaves open whether the pane
  // is asked.
  if (c.spoil == Spoil::kOtherFormat || c.spoil == Spoil::kSourcePaneClosed)
    EXPECT_FALSE(pane.asked) << "nothing was read to ask about";
  // In the closed-pane case the handle is already null here, and a second DestroyWindow is
  // skipped.
  if (source.GetSafeHwnd())
    source.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompDropRefusalTest,
    ::testing::Values(RefusalCase{"AnInfillOfALivePaneIsTaken", Spoil::kNone, true},
                      RefusalCase{"DataOfAnotherFormat", Spoil::kOtherFormat, false},
                      RefusalCase{"AnEmptyRecordList", Spoil::kNoRecords, false},
                      RefusalCase{"TheSourcePaneClosedDuringTheDrag", Spoil::kSourcePaneClosed,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
