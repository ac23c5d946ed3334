// QorZelmNewDrawing.cpp - the new-drawing defaults of the regional edition.
#include "QorZelmNewDrawing.h"

#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "QorDbVarsQdfSetup.h"
#include "QorTextUtils.h"
#include "QorUnitType.h"
#include "QorZelmCoreApp.h"

namespace {

// Gives a new metric drawing its header defaults and three dimension styles. Both jobs start from
// qorNewMetricDrawingScale, whose 0.0 means the drawing is left alone, and multiply sizes in
// metres by it. Each style passes through qorAddDimStyle, which runs one of the set-up functions
// on a fresh record before filing it; they share one helper that also finds or makes the text
// style.
constexpr const char* kZelmDimTextStyle = "Romans";
constexpr const char* kZelmDimTextFont = "Romans.shx";

/// The sizes of one regional dimension style, in metres.
struct ZelmDimStyleSizes {
  double arrow, extension, text, gap;
};

void setUpZelmDimStyle(KyDbDimStyleTableRecord& style, const ZelmDimStyleSizes& sizes, double scale)
{
  style.setDimasz(sizes.arrow * scale);
  style.setDimexe(sizes.extension * scale);
  style.setDimexo(0.0);
  style.setDimtmove(2);
  style.setDimdec(4);
  // Lengths are scaled, counts and modes are not: in a millimetre drawing the scale is 1000, so a
  // text size of 0.2 becomes 200 units while the decimals stay 4.
  style.setDimtxt(sizes.text * scale);
  style.setDimgap(sizes.gap * scale);
  qorSetTextStyleOfDimStyle(style, kZelmDimTextStyle, kZelmDimTextFont);
}

} // namespace

double qorNewMetricDrawingScale()
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  std::string fileName;
  // 0.0 stands for "not applicable": no working drawing, one read from a file, or one with
  // measurement 0, which is imperial.
  if (!database || database->getFilename(fileName) == Kymo::eOk || database->measurement() == 0)
    return 0.0;
  return qorGetUnitConversionFactor(QorUnitCode::kMeter, qorDrawingLinearUnit(database));
}

void qorInitNewDrawing()
{
  const double scale = qorNewMetricDrawingScale();
  if (scale <= 0.0)
    return;
  // No null test is needed, because a positive scale was only possible with a working drawing.
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  database->setLimmin(KyGePoint3d(0, 0, 0));
  // With a scale of 1000 the upper limit comes to 42000 by 29700 units; in metres it stays 42 by
  // 29.7.
  database->setLimmax(KyGePoint3d(42 * scale, 29.7 * scale, 0));
  database->setFacetres(10.0);
  database->setDimdec(4);
  database->setLtscale(scale);
  database->setLuprec(4);
  database->setAuprec(2);
}

void qorCreateDefaultDimStyles()
{
  const double scale = qorNewMetricDrawingScale();
  if (scale <= 0.0)
    return;
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbDimStyleTable> table(database->dimStyleTableId(), KyDbOpenMode::eForWrite);
  if (!table) {
    qorTraceError(table.status());
    return;
  }
  qorAddDimStyle(table.get(), 30155, &qorSetupDimStyleHalfSize, scale, false);
  qorAddDimStyle(table.get(), 30157, &qorSetupDimStyleOrigin, scale, false);
  // Only this style is made current, the two before it are merely added.
  qorAddDimStyle(table.get(), 30154, &qorSetupDimStyleDefault, scale, true);
}

bool qorAddDimStyle(KyDbDimStyleTable* table, unsigned nameId, QorDimStyleSetup setup, double scale,
                    bool makeCurrent)
{
  std::string name;
  // A name already in the table ends the call before anything is changed, so an existing style
  // keeps its settings and, even with makeCurrent, is not made current.
  if (!table || !qorZelmLoadString(nameId, name) || table->has(name))
    return false;
  auto style = std::make_unique<KyDbDimStyleTableRecord>();
  // The table takes over the pointer in add, so this reference is what still reaches the record
  // when its decimals are read below.
  KyDbDimStyleTableRecord& record = *style;
  setup(record, scale);
  record.setName(name);
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = table->add(std::move(style), id); es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  if (makeCurrent) {
    KyDbDatabase* database = table->database();
    database->setDimstyle(id);
    // The drawing's own DIMDEC is set beside the current style so that both agree; for the styles
    // made here that is 4.
    database->setDimdec(record.dimdec());
  }
  return true;
}

void qorSetupDimStyleDefault(KyDbDimStyleTableRecord& style, double scale)
{
  setUpZelmDimStyle(style, {0.15, 0.125, 0.2, 0.1}, scale);
}

void qorSetupDimStyleHalfSize(KyDbDimStyleTableRecord& style, double scale)
{
  // Each size is half the default style's, for example text 0.1 against 0.2.
  setUpZelmDimStyle(style, {0.075, 0.0625, 0.1, 0.05}, scale);
}

void qorSetupDimStyleOrigin(KyDbDimStyleTableRecord& style, double scale)
{
  // Differs from the default style only in the arrow size, 0.1 against 0.15.
  setUpZelmDimStyle(style, {0.1, 0.125, 0.2, 0.1}, scale);
}

bool qorSetTextStyleOfDimStyle(KyDbDimStyleTableRecord& style, const char* name,
                               const char* fontFile)
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  // The text style is sought in the working drawing, not in the drawing of the record, which may
  // not belong to a table yet. Without a working drawing the id is null and the call ends with
  // false.
  KyDbOpenGuard<KyDbTextStyleTable> table(database ? database->textStyleTableId() : KyDbObjectId(),
                                          KyDbOpenMode::eForWrite);
  if (!table)
    return false;
  KyDbObjectId id;
  // A text style already present under the name is used with whatever font it has; fontFile
  // matters only when a new one is made.
  if (table->getAt(name, id) != Kymo::eOk) {
    auto textStyle = std::make_unique<KyDbTextStyleTableRecord>();
    textStyle->setName(name);
    textStyle->setFileName(fontFile);
    if (const Kymo::ErrorStatus es = table->add(std::move(textStyle), id); es != Kymo::eOk) {
      qorTraceError(es);
      return false;
    }
  }
  return id.isValid() && style.setDimtxsty(id) == Kymo::eOk;
}
