// KyDbInit.cpp - registers the database classes. The registry doesn't know the
// database layer (rx sits below db), so the classes register themselves when
// the library loads, and again lazily should someone have removed them.
#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDimension.h"
#include "KyDbDxfFiler.h"
#include "KyDbDxfTextFiler.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbFcf.h"
#include "KyDbHatch.h"
#include "KyDbImage.h"
#include "KyDbLayout.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbMLeader.h"
#include "KyDbMText.h"
#include "KyDbMaterial.h"
#include "KyDbMline.h"
#include "KyDbMlineStyle.h"
#include "KyDbOleFrame.h"
#include "KyDbPlaceHolder.h"
#include "KyDbPoint.h"
#include "KyDbPolyFaceMesh.h"
#include "KyDbPolyline.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyDbQdfPackedFiler.h"
#include "KyDbRay.h"
#include "KyDbShape.h"
#include "KyDbSolid.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyDbViewport.h"
#include "KyRxClass.h"

// Registers the classes of the database layer by calling rxInit on one after another: filers
// first, then the database and the reactors, then objects, tables and entities. At the end it has
// the registry build the class hierarchy. A guard at the top makes a repeated call return at once,
// so the function can run at load time, from the constant at the end, and again later on demand.
// The order of the calls matters, since a class links to its parent while it is being created.
void kydbInitClasses()
{
  // KyDbDatabase stands for the whole set: while the registry finds it by name and its descriptor
  // exists, nothing below runs.
  if (kyrxFindClass("KyDbDatabase") && KyDbDatabase::desc())
    return;
  // Parents before children, so each class links to its parent at creation.
  KyDbQdfFiler::rxInit();
  KyDbQdfMemoryFiler::rxInit();
  KyDbQdfPackedWriter::rxInit();
  KyDbQdfPackedReader::rxInit();
  KyDbDxfFiler::rxInit();
  KyDbDxfMemoryFiler::rxInit();
  KyDbDxfTextWriter::rxInit();
  KyDbDatabase::rxInit();
  KyDbDatabaseReactor::rxInit();
  KyDbObjectReactor::rxInit();
  KyTransactionReactor::rxInit();
  // KyDbLayout names KyDbObject as its parent, and KyDbLine and KyDbLeader name KyDbCurve, so
  // their lines must stay below these. A new class can go anywhere below its own parent.
  KyDbObject::rxInit();
  KyDbEntity::rxInit();
  KyDbCurve::rxInit();
  KyDbSymbolTable::rxInit();
  KyDbBlockTable::rxInit();
  KyDbLayerTable::rxInit();
  KyDbLinetypeTable::rxInit();
  KyDbTextStyleTable::rxInit();
  KyDbDimStyleTable::rxInit();
  KyDbRegAppTable::rxInit();
  KyDbUCSTable::rxInit();
  KyDbViewTable::rxInit();
  KyDbViewportTable::rxInit();
  KyDbSymbolTableRecord::rxInit();
  KyDbBlockTableRecord::rxInit();
  KyDbLayerTableRecord::rxInit();
  KyDbLinetypeTableRecord::rxInit();
  KyDbTextStyleTableRecord::rxInit();
  KyDbDimStyleTableRecord::rxInit();
  KyDbRegAppTableRecord::rxInit();
  KyDbUCSTableRecord::rxInit();
  KyDbAbstractViewTableRecord::rxInit();
  KyDbViewTableRecord::rxInit();
  KyDbViewportTableRecord::rxInit();
  KyDbDictionary::rxInit();
  KyDbDictionaryWithDefault::rxInit();
  KyDbXrecord::rxInit();
  KyDbPlaceHolder::rxInit();
  KyDbMaterial::rxInit();
  KyDbLayout::rxInit();
  KyDbMlineStyle::rxInit();
  KyDbProxyObject::rxInit();
  KyDbProxyEntity::rxInit();
  KyDbLine::rxInit();
  KyDbCircle::rxInit();
  KyDbArc::rxInit();
  KyDbText::rxInit();
  KyDbAttribute::rxInit();
  KyDbAttributeDefinition::rxInit();
  KyDbPoint::rxInit();
  KyDbFace::rxInit();
  KyDbSolid::rxInit();
  KyDbTrace::rxInit();
  KyDbRay::rxInit();
  KyDbXline::rxInit();
  KyDbMText::rxInit();
  KyDbViewport::rxInit();
  KyDbShape::rxInit();
  KyDbLeader::rxInit();
  KyDbMLeader::rxInit();
  KyDbMLeaderStyle::rxInit();
  KyDbDimension::rxInit();
  KyDbAlignedDimension::rxInit();
  KyDbRotatedDimension::rxInit();
  KyDb3PointAngularDimension::rxInit();
  KyDb2LineAngularDimension::rxInit();
  KyDbDiametricDimension::rxInit();
  KyDbOrdinateDimension::rxInit();
  KyDbRadialDimension::rxInit();
  KyDbBlockReference::rxInit();
  KyDbMInsertBlock::rxInit();
  KyDbPolyline::rxInit();
  KyDbEllipse::rxInit();
  KyDbSpline::rxInit();
  KyDbVertex::rxInit();
  KyDb2dVertex::rxInit();
  KyDb3dPolylineVertex::rxInit();
  KyDb2dPolyline::rxInit();
  KyDb3dPolyline::rxInit();
  KyDbPolygonMeshVertex::rxInit();
  KyDbPolyFaceMeshVertex::rxInit();
  KyDbFaceRecord::rxInit();
  KyDbPolygonMesh::rxInit();
  KyDbPolyFaceMesh::rxInit();
  KyDbMline::rxInit();
  KyDbRasterImageDef::rxInit();
  KyDbImage::rxInit();
  KyDbFrame::rxInit();
  KyDbOleFrame::rxInit();
  KyDbFcf::rxInit();
  KyDbHatch::rxInit();
  KyDb3dSolid::rxInit();
  KyDbRegion::rxInit();
  KyDbBody::rxInit();
  // Comes after the last rxInit so that the hierarchy is built over the full set; a class
  // registered below this line would not be there yet when it is built.
  kyrxBuildClassHierarchy();
}

namespace {
// The comma operator drops the void result of the call and yields true, which gives the load-time
// call an initializer to run in.
const bool gClassesRegistered = (kydbInitClasses(), true);
}
