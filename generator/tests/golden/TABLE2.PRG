TextBlock Definition of Orders Table
Define IDM_ORDERS_CAPTION := "ORDERS"
class Orders inherit KXServer
    INSTANCE ORDERS_DBF_PATH := "" AS STRING
METHOD Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver) CLASS ORDERS
// FIELD declarations are necessary for fields in index key code blocks
FIELD ORDNO, CUSTNO, AMOUNT
LOCAL oFS AS OBJECT
LOCAL oIndex AS OBJECT
LOCAL oRel AS OBJECT
LOCAL oHL AS OBJECT
IF IsNil(oFileSpec)
   oFileSpec := FileSpec{"ORDERS"}
   oFileSpec:Path := ORDERS_DBF_PATH
ENDIF
IF IsNil(cDriver)
    cDriver := "DBFCDX"
ENDIF
super:Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver)
oHyperLabel := HyperLabel{"Orders",IDM_ORDERS_CAPTION,,"Orders"}
IF oHLStatus = NIL
    oHL:=HyperLabel{"ORDNO", "Order number", "Order number", "ORDNO"}
    oFS:=Orders_ORDNO{oHL}
    self:SetDataField(self:FieldPos(#ORDNO),DataField{oHL, oFS})
    oHL:=HyperLabel{"CUSTNO", "Customer number", "Customer number", "CUSTNO"}
    oFS:=Orders_CUSTNO{oHL}
    self:SetDataField(self:FieldPos(#CUSTNO),DataField{oHL, oFS})
    oHL:=HyperLabel{"AMOUNT", "Amount", "Amount", "AMOUNT"}
    oFS:=Orders_AMOUNT{oHL}
    self:SetDataField(self:FieldPos(#AMOUNT),DataField{oHL, oFS})
ENDIF

// Add index specifications
oIndex:=KXIndexSpec{"ORDERS.CDX"}
oIndex:hyperLabel:=hyperLabel{#KXINDEXSPEC, 'By customer'}
oIndex:keyExpr:="CUSTNO+ORDNO"
oIndex:keyBlock:={|| CUSTNO+ORDNO}
oIndex:unique:=.F.
oIndex:order:=1
oIndex:descend:=.F.
oIndex:tag:='ORDCUST'
oIndex:forExpr:=""
oIndex:hide:=.T.
aadd(self:indexList, oIndex)

// Add relationship specifications
oRel:=KXRelation{}
oRel:parent:='ORDERS'
oRel:child:='notes'
oRel:parentKey:="ORDNO+'-'"
oRel:childKey:="LEFT(ORDNO,8)+'-'"
oRel:parentOrd:='ORDCUST'
oRel:childOrd:=''
oRel:actionDelete:='N'
oRel:bParentKey:={|| ORDNO+'-'}
oRel:bChildKey:={|| LEFT(ORDNO,8)+'-'}
oRel:widowOk:=1
oRel:orphanOk:=1
oRel:actionReplace:='N'
oRel:childUse:={|| notes{}}
aadd(self:relationList, oRel)

class Orders_ordno inherit fieldSpec
access ordno class Orders
return self:FieldGet(#ORDNO)
assign ordno(uValue) class Orders
return self:FieldPut(#ORDNO, uValue)
METHOD Init() CLASS Orders_ORDNO
super:Init(HyperLabel{"ordno","Order number","","ORDERS_ORDNO"},"C",8,0)
self:SetRequired(.F.,)
class Orders_custno inherit fieldSpec
access custno class Orders
return self:FieldGet(#CUSTNO)
assign custno(uValue) class Orders
return self:FieldPut(#CUSTNO, uValue)
METHOD Init() CLASS Orders_CUSTNO
super:Init(HyperLabel{"custno","Customer number","","ORDERS_CUSTNO"},"C",6,0)
self:SetRequired(.F.,)
class Orders_amount inherit fieldSpec
access amount class Orders
return self:FieldGet(#AMOUNT)
assign amount(uValue) class Orders
return self:FieldPut(#AMOUNT, uValue)
METHOD Init() CLASS Orders_AMOUNT
super:Init(HyperLabel{"amount","Amount","","ORDERS_AMOUNT"},"N",12,2)
self:SetRequired(.F.,)
