// KymoPanelsNodesBaysScriptTest.cpp - the nodes-and-bays worksheet in the
// host program: a script types positions into the worksheet of a six-node
// layout curve, has one refused because it passes the next node, applies
// four, and the reopened drawing's curve has its four nodes there, in both
// file formats.
#include "KymoScriptFixture.h"

namespace {

class KymoPanelsNodesBaysScriptTest : public KymoScriptFixture {};

TEST_F(KymoPanelsNodesBaysScriptTest, FourPositionsTypedOneRefusedAreKeptInBothFormats)
{
  const std::string nodesAt = "SNAPPOINTS NODe L\n\n0,0\n0,0\n";
  const std::string worksheet =
      "PANELDEMO\nNodesBays\nL\n\n"
      // Six nodes 1200 apart: the last two rows go, leaving three after the
      // start (the list's last row is the one that inserts).
      "ui key End\nui key Up\nui key Delete\nui key End\nui key Up\nui key Delete\n"
      "ui key Home\nui key Right\n"
      // 3000 passes the next node at 2400: refused and said.
      "ui key Space\nui set 5000 3000\nui key Enter\nui dump\n"
      "ui key Space\nui set 5000 1000\nui key Enter\n"
      "ui snapshot {dir}/panels-nodesbays.png\nui click OK\n";
  const KymoRun run =
      this->run(inFolder("appload QorPanelsDemo\nline 0,0 6000,0\n\n"
                         "QorLayoutCurveAdd 3000,0 Manual 0 0 6\n" +
                             worksheet +
                             "saveas {dir}/nodes.qdf\nsaveas {dir}/nodes.dxf\nclose\n"
                             "open {dir}/nodes.qdf\n" +
                             nodesAt + "close\nNo\nopen {dir}/nodes.dxf\n" + nodesAt + "quit\nNo\n",
                         mFolder),
                "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string fourNodes =
      "offers 4 snap points.\n  0,0,0\n  1000,0,0\n  2400,0,0\n  3600,0,0";
  expectInOrder(run, {"Layout curve", "must lie before the next node at 2400",
                      "The layout took 4 positions.", fourNodes, fourNodes});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  EXPECT_FALSE(read("panels-nodesbays.png").empty());
}

} // namespace
