// QorClassNumbers.cpp - the two-way table of class numbers.
#include "QorClassNumbers.h"

#include <memory>
#include <vector>

#include "KyRxClass.h"
#include "QorFlatHash.h"

namespace {

// The two directions are separate structures that the functions below must change together.
// Neither owns the classes it points to, so a class has to be unregistered here before the host
// deletes it.
struct ClassNumberTable {
  // Every object saved looks its class's number up: hashed, one probe for most.
  QorFlatHash<const KyRxClass*, std::uint16_t> numberOf;
  // Every object read looks its class up by number: indexed, null for a number not in use.
  std::vector<const KyRxClass*> classOf;
};

// Null while nobody holds a reference; the functions that register, unregister or look up then
// answer eNullObjectPointer instead of making a table.
std::unique_ptr<ClassNumberTable> gTable;
// Counts the holders of the table, not its entries: the step from 0 to 1 makes the table and the
// step back to 0 destroys it.
int gTableRefs = 0;

// One row of the fixed assignment. The class is given by name because its run-time object exists
// only once its module has registered it, so the name is resolved at the time of the call.
struct NumberedClass {
  std::uint16_t number;
  const char* className;
};

// The object library's assignment; 58, 93 and 145 are not used.
constexpr NumberedClass kCoreClassNumbers[] = {
    {0, "QorAnchorToCurveX"},
    {1, "QorAnchorToCurveY"},
    {2, "QorAnchorToCurveZ"},
    {3, "QorBrepFacets"},
    {4, "QorConnectionComponent"},
    {5, "QorConnectionComponentCurve"},
    {6, "QorCustomGridCell"},
    {7, "QorCustomGridNode"},
    {8, "QorDispComp"},
    {9, "QorDispCompEnt"},
    {10, "QorDispCompHatch"},
    {11, "QorGeCompCurve2d"},
    {12, "QorGeCustomGrid"},
    {13, "QorGeCustomGridSegment"},
    {14, "QorGeGridAssemblyDef"},
    {15, "QorGeGridUV"},
    {16, "QorGeGridUVRadial"},
    {17, "QorGeGridUVRect"},
    {18, "QorGeGridUVW"},
    {19, "QorGeGridUVWRect"},
    {20, "QorGeNgCellAssignment"},
    {21, "QorGeNestedGridDef"},
    {22, "QorGeNestedGridDivision"},
    {23, "QorGeNestedGridDivisionDivideBy"},
    {24, "QorGeNestedGridDivisionManual"},
    {25, "QorGeNestedGridDivisionManualEdgeDef"},
    {26, "QorGeNestedGridDivisionRepeat"},
    {27, "QorGeNestedGridEdgeDef"},
    {28, "QorGeNestedGridSegment"},
    {29, "QorGeNgCellMergeData"},
    {30, "QorGePolyline2d"},
    {31, "QorGeProfile"},
    {32, "QorGeRing"},
    {33, "QorGeSegment2d"},
    {34, "QorGraphicsStorage"},
    {35, "QorGridAssemblyCell"},
    {36, "QorGridAssemblyEdge"},
    {37, "QorImpAnchor"},
    {38, "QorImpAnchorEntToCurve"},
    {39, "QorImpAnchorEntToGridAssembly"},
    {40, "QorImpAnchorEntToLayoutCell"},
    {41, "QorImpAnchorEntToLayoutNode"},
    {42, "QorImpAnchorEntToLayoutVolume"},
    {43, "QorImpAnchorLeadEntToNode"},
    {44, "QorImpAnchorToRef"},
    {45, "QorImpArray"},
    {46, "QorImpBlockRef"},
    {47, "QorImpBody"},
    {48, "QorImpCamera"},
    {49, "QorImpCellLayoutTool"},
    {50, "QorImpClipVol"},
    {51, "QorImpClipVolRes"},
    {52, "QorImpDictRecord"},
    {53, "QorImpDispRepConfig"},
    {54, "QorImpDispRepSet"},
    {55, "QorImpEnt"},
    {56, "QorImpEntRef"},
    {57, "QorImpGeo"},
    {59, "QorImpGridAssembly"},
    {60, "QorImpGridAssemblyStyle"},
    {61, "QorImpLayerKeyStyle"},
    {62, "QorImpLayoutCurve"},
    {63, "QorImpLayoutGrid2d"},
    {64, "QorImpLayoutGrid3d"},
    {65, "QorImpLayoutTool"},
    {66, "QorImpMaskBlockDef"},
    {67, "QorImpMaskBlockRef"},
    {68, "QorImpMaskProfile"},
    {69, "QorImpMassElem"},
    {70, "QorImpMassElemArch"},
    {71, "QorImpMassElemBarrelVault"},
    {72, "QorImpMassElemBox"},
    {73, "QorImpMassElemBRep"},
    {74, "QorImpMassElemCone"},
    {75, "QorImpMassElemCylinder"},
    {76, "QorImpMassElemDome"},
    {77, "QorImpMassElemDoric"},
    {78, "QorImpMassElemExtrusion"},
    {79, "QorImpMassElemGable"},
    {80, "QorImpMassElemIsoc"},
    {81, "QorImpMassElemPyramid"},
    {82, "QorImpMassElemRevolution"},
    {83, "QorImpMassElemRightTriangle"},
    {84, "QorImpMassElemSphere"},
    {85, "QorImpMassGroup"},
    {86, "QorImpMvBlockDef"},
    {87, "QorImpMvBlockRef"},
    {88, "QorImpObj"},
    {89, "QorImpPolygon"},
    {90, "QorImpPolygonStyle"},
    {91, "QorImpProfileDef"},
    {92, "QorImpSlice"},
    {94, "QorImpVolumeLayoutTool"},
    {95, "QorIndexSpecifier"},
    {96, "QorIndexSpecifierBoundaryEdge"},
    {97, "QorIndexSpecifierExplicit"},
    {98, "QorIndexSpecifierLocation"},
    {99, "QorLayerKeyDefinition"},
    {100, "QorLayoutCell"},
    {101, "QorLayoutCurveNode"},
    {102, "QorLayoutGrid2dCell"},
    {103, "QorLayoutGrid2dNode"},
    {104, "QorLayoutGrid3dCell"},
    {105, "QorLayoutGrid3dNode"},
    {106, "QorLayoutGrid3dVolume"},
    {107, "QorLayoutNode"},
    {108, "QorLayoutVolume"},
    {109, "QorMvBlockAttribute"},
    {110, "QorMvBlockDispRepDef"},
    {111, "QorMvBlockViewDefinition"},
    {112, "QorMvBlockViewInstance"},
    {113, "QorOverride"},
    {114, "QorOverrideDispProps"},
    {115, "QorOverrideMask"},
    {116, "QorStorageArc"},
    {117, "QorStorageFace"},
    {118, "QorStoragePline"},
    {119, "QorStorageShell"},
    {120, "QorUnitType"},
    {121, "QorUnitVar"},
    {122, "QorSectionSegment"},
    {123, "QorSectionVertex"},
    {124, "QorImpAnchorMVBToUCS"},
    {125, "QorDispComp2dSection"},
    {126, "QorGaCleanup"},
    {127, "QorGaCleanupButt"},
    {128, "QorGaCleanupMitreDouble"},
    {129, "QorGaCleanupMitreSingle"},
    {130, "QorGaComponentSet"},
    {131, "QorGaInterference"},
    {132, "QorGeCustomAssemblyDef"},
    {133, "QorGeNestedGridInfillDef"},
    {134, "QorGeNgCellOverride"},
    {135, "QorGeNgEdgeAssignment"},
    {136, "QorGeNgEdgeOverride"},
    {137, "QorGeNgEdgeProfileOverride"},
    {138, "QorImp2dSection"},
    {139, "QorImp2dSectionStyle"},
    {140, "QorLineWorkComponent"},
    {141, "QorLineWorkRule"},
    {142, "QorStorageBody"},
    {143, "QorImpPvkRenderPreferences"},
    {144, "QorGenericOverride"},
    {146, "QorImpEditInPlaceProfile"},
    {147, "QorImpBlockRefPathDictRec"},
    {148, "Qor2dSectionHatchRegion"},
    {149, "Qor2dSectionSegmentGroup"},
    {150, "QorGeNgDivisionOverride"},
    {151, "QorGridAssemblyGridEditorComponent"},
    {152, "QorHatchOverrideEditorComponent"},
    {153, "QorHatchRegionProfileEditorComponent"},
    {154, "QorImp2dSectionHatchRegionProfEditor"},
    {155, "QorImpClassificationDef"},
    {156, "QorImpClassificationSystemDef"},
    {157, "QorImpGridAssemblyGridEditor"},
    {158, "QorImpHatchOverrideEditor"},
    {159, "QorImpInplaceEditor"},
    {160, "QorImpMaskBlockRefProfEditor"},
    {161, "QorImpMassElemExtrnProfEditor"},
    {162, "QorImpMassElemRevnProfEditor"},
    {163, "QorImpMassElemStyle"},
    {164, "QorImpMaterialDef"},
    {165, "QorImpProfileDefEditor"},
    {166, "QorInplaceEditorComponent"},
    {167, "QorInplaceEditorOverride"},
    {168, "QorMaskBlockProfileEditorComponent"},
    {169, "QorMassElemExtrnProfEditorComponent"},
    {170, "QorMassElemRevnProfEditorComponent"},
    {171, "QorOverrideHatchAlignment"},
    {172, "QorOverrideMaterialAssignment"},
    {173, "QorProfileDefEditorComponent"},
    {174, "QorStorageHatch"},
    {522, "QorGeCompSegment"},
};

} // namespace

// The first holder of a number keeps the way back. If A holds 5 and B is registered with 5 too, B
// is saved as 5, but 5 still reads as A. The result is eOk in that case as well, so it does not
// tell a caller that the number was new.
Kymo::ErrorStatus qorRegisterClassNumber(const KyRxClass* cls, std::uint16_t number)
{
  if (!gTable)
    return Kymo::eNullObjectPointer;
  if (!cls)
    return Kymo::eInvalidInput;
  gTable->numberOf.emplace(cls, number);
  std::vector<const KyRxClass*>& classOf = gTable->classOf;
  // Grows just far enough for the number, leaving null in the slots passed over. Going from 174 to
  // 522 takes the vector from 175 to 523 slots, with 175 to 521 null. The sum is made in
  // std::size_t, so 65535 asks for 65536 slots.
  if (number >= classOf.size())
    classOf.resize(std::size_t(number) + 1);
  if (!classOf[number])
    classOf[number] = cls;
  return Kymo::eOk;
}

// Undoes both directions for one class, after which its number is free to be registered again if
// the slot was its own.
Kymo::ErrorStatus qorUnregisterClassNumber(const KyRxClass* cls)
{
  if (!gTable)
    return Kymo::eNullObjectPointer;
  const std::uint16_t* number = gTable->numberOf.find(cls);
  if (!number)
    return Kymo::eKeyNotFound;
  // The index is in range without a check, since registration made room for the number and the
  // vector never shrinks. The slot is cleared only if it leads back to this class: removing B in
  // the case of a shared number must leave A readable.
  if (const KyRxClass*& back = gTable->classOf[*number]; back == cls)
    back = nullptr;
  // Comes last because number points into the entry being erased, and the slot above is found
  // through it.
  gTable->numberOf.erase(cls);
  return Kymo::eOk;
}

// Writes the number only with eOk; on any other result the caller's variable keeps its old value,
// which must not be taken for a class number.
Kymo::ErrorStatus qorClassNumber(const KyRxClass* cls, std::uint16_t& number)
{
  if (!gTable)
    return Kymo::eNullObjectPointer;
  if (!cls)
    return Kymo::eInvalidInput;
  const std::uint16_t* held = gTable->numberOf.find(cls);
  if (!held)
    return Kymo::eKeyNotFound;
  number = *held;
  return Kymo::eOk;
}

// The inverse lookup, used with numbers that come from a drawing and so may be anything. The
// caller's pointer is left as it was unless the result is eOk.
Kymo::ErrorStatus qorClassForNumber(std::uint16_t number, const KyRxClass*& cls)
{
  if (!gTable)
    return Kymo::eNullObjectPointer;
  const std::vector<const KyRxClass*>& classOf = gTable->classOf;
  // Two kinds of miss give the same answer. With just the core numbers entered, 58 lies inside the
  // vector but its slot is null, and 600 lies past the end of the 523 slots.
  if (number >= classOf.size() || !classOf[number])
    return Kymo::eKeyNotFound;
  cls = classOf[number];
  return Kymo::eOk;
}

// The first reference makes an empty table, so numbers have to be registered after it. Later
// references share the table with the entries it already has.
Kymo::ErrorStatus qorAddClassNumberTableRef()
{
  if (gTableRefs++ == 0)
    gTable = std::make_unique<ClassNumberTable>();
  return Kymo::eOk;
}

Kymo::ErrorStatus qorReleaseClassNumberTableRef()
{
  // The test for a positive count keeps a surplus release from driving it below zero, which would
  // make the next reference miss the step from 0 and leave the table unmade. The last release
  // discards all entries, and a table made afterwards starts empty.
  if (gTableRefs > 0 && --gTableRefs == 0)
    gTable.reset();
  return Kymo::eOk;
}

// Needs a table reference to be held already, as otherwise each registration is refused and the
// result is not looked at here. Names the host does not know yet are skipped, so a call made after
// more classes have appeared adds those and leaves the earlier entries alone.
void qorRegisterCoreClassNumbers()
{
  for (const NumberedClass& entry : kCoreClassNumbers)
    if (const KyRxClass* cls = kyrxFindClass(entry.className))
      qorRegisterClassNumber(cls, entry.number);
}

// Has to run while the classes can still be found by name and the table still exists. A class the
// host no longer finds is passed over, and its entry would stay behind. Classes found but never
// numbered give eKeyNotFound, which is ignored.
void qorUnregisterCoreClassNumbers()
{
  for (const NumberedClass& entry : kCoreClassNumbers)
    if (const KyRxClass* cls = kyrxFindClass(entry.className))
      qorUnregisterClassNumber(cls);
}
