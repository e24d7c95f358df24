TextBlock Definition of Customer Table
Define IDM_CUSTOMER_CAPTION := "Customer master file"
class Customer inherit KXServer
    INSTANCE CUSTOMER_DBF_PATH := "C:\DATA\" AS STRING
METHOD Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver) CLASS CUSTOMER
// FIELD declarations are necessary for fields in index key code blocks
FIELD CUSTNO, NAME, Date, BALANCE, ACTIVE, REMARKS, Text
LOCAL oFS AS OBJECT
LOCAL oIndex AS OBJECT
LOCAL oRel AS OBJECT
LOCAL oHL AS OBJECT
IF IsNil(oFileSpec)
   oFileSpec := FileSpec{"CUSTOMER"}
   oFileSpec:Path := CUSTOMER_DBF_PATH
ENDIF
IF IsNil(cDriver)
    cDriver := "DBFNTX"
ENDIF
super:Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver)
oHyperLabel := HyperLabel{"Customer",IDM_CUSTOMER_CAPTION,,"Customer"}
IF oHLStatus = NIL
    oHL:=HyperLabel{"CUSTNO", "Customer number", "Customer number", "CUSTNO"}
    oFS:=Customer_CUSTNO{oHL}
    self:SetDataField(self:FieldPos(#CUSTNO),DataField{oHL, oFS})
    oHL:=HyperLabel{"NAME", "Customer name", "Customer name", "NAME"}
    oFS:=Customer_NAME{oHL}
    self:SetDataField(self:FieldPos(#NAME),DataField{oHL, oFS})
    oHL:=HyperLabel{"DATE", "DATE", "DATE", "DATE"}
    oFS:=Customer_DATE{oHL}
    self:SetDataField(self:FieldPos(#DATE),DataField{oHL, oFS})
    oHL:=HyperLabel{"BALANCE", 'Balance "due"', 'Balance "due"', "BALANCE"}
    oFS:=Customer_BALANCE{oHL}
    self:SetDataField(self:FieldPos(#BALANCE),DataField{oHL, oFS})
    oHL:=HyperLabel{"ACTIVE", "Active?", "Active?", "ACTIVE"}
    oFS:=Customer_ACTIVE{oHL}
    self:SetDataField(self:FieldPos(#ACTIVE),DataField{oHL, oFS})
    oHL:=HyperLabel{"REMARKS", [The clerk's "remarks"], [The clerk's "remarks"], "REMARKS"}
    oFS:=Customer_REMARKS{oHL}
    self:SetDataField(self:FieldPos(#REMARKS),DataField{oHL, oFS})
    oHL:=HyperLabel{"TEXT", "Free text", "Free text", "TEXT"}
    oFS:=Customer_TEXT{oHL}
    self:SetDataField(self:FieldPos(#TEXT),DataField{oHL, oFS})
ENDIF
DBFieldInfo(DBS_ALIAS, FieldPos("DATE"), "_DATE")
DBFieldInfo(DBS_ALIAS, FieldPos("ACTIVE"), "ISACTIVE")
DBFieldInfo(DBS_ALIAS, FieldPos("TEXT"), "_TEXT")

// Add index specifications
oIndex:=KXIndexSpec{"CUSTNO.NTX"}
oIndex:hyperLabel:=hyperLabel{#KXINDEXSPEC, 'By number'}
oIndex:keyExpr:="CUSTNO"
oIndex:keyBlock:={|| CUSTNO}
oIndex:unique:=.T.
oIndex:order:=1
oIndex:descend:=.F.
oIndex:tag:='CUSTNO'
oIndex:forExpr:=""
oIndex:hide:=.F.
aadd(self:indexList, oIndex)

oIndex:=KXIndexSpec{"CUSTNAME.NTX"}
oIndex:hyperLabel:=hyperLabel{#KXINDEXSPEC, "Customer's name"}
oIndex:keyExpr:="UPPER(NAME)"
oIndex:keyBlock:={|| UPPER(NAME)}
oIndex:unique:=.F.
oIndex:order:=2
oIndex:descend:=.T.
oIndex:tag:='CUSTNAME'
oIndex:forExpr:="ACTIVE"
oIndex:forBlock:={|| ACTIVE}
oIndex:hide:=.T.
aadd(self:indexList, oIndex)

// Add relationship specifications
oRel:=KXRelation{}
oRel:parent:='CUSTOMER'
oRel:child:='ORDERS'
oRel:parentKey:='CUSTNO'
oRel:childKey:='CUSTNO'
oRel:parentOrd:='CUSTNO'
oRel:childOrd:='ORDCUST'
oRel:actionDelete:='C'
oRel:bParentKey:={|| CUSTNO}
oRel:bChildKey:={|| CUSTNO}
oRel:widowOk:=1
oRel:orphanOk:=0
oRel:actionReplace:='C'
oRel:childUse:={|| ORDERS{}}
aadd(self:relationList, oRel)

oRel:=KXRelation{}
oRel:parent:='CUSTOMER'
oRel:child:=''
oRel:parentKey:='CUSTNO'
oRel:childKey:='CUSTNO'
oRel:parentOrd:='CUSTNO'
oRel:childOrd:=''
oRel:actionDelete:='R'
oRel:bParentKey:={|| CUSTNO}
oRel:bChildKey:={|| CUSTNO}
oRel:widowOk:=0
oRel:orphanOk:=0
oRel:actionReplace:='R'
oRel:childUse:={|| {}}
aadd(self:relationList, oRel)

class Customer_custno inherit fieldSpec
access custno class Customer
return self:FieldGet(#CUSTNO)
assign custno(uValue) class Customer
return self:FieldPut(#CUSTNO, uValue)
METHOD Init() CLASS Customer_CUSTNO
super:Init(HyperLabel{"custno","Customer number","","CUSTOMER_CUSTNO"},"C",6,0)
self:SetRequired(.F.,)
class Customer_name inherit fieldSpec
access name class Customer
return self:FieldGet(#NAME)
assign name(uValue) class Customer
return self:FieldPut(#NAME, uValue)
METHOD Init() CLASS Customer_NAME
super:Init(HyperLabel{"name","Customer name","","CUSTOMER_NAME"},"C",30,0)
self:SetRequired(.F.,)
class Customer_date inherit fieldSpec
access date class Customer
return self:FieldGet(#DATE)
assign date(uValue) class Customer
return self:FieldPut(#DATE, uValue)
METHOD Init() CLASS Customer_DATE
super:Init(HyperLabel{"date","","","CUSTOMER_DATE"},"D",8,0)
self:SetRequired(.F.,)
class Customer_balance inherit fieldSpec
access balance class Customer
return self:FieldGet(#BALANCE)
assign balance(uValue) class Customer
return self:FieldPut(#BALANCE, uValue)
METHOD Init() CLASS Customer_BALANCE
super:Init(HyperLabel{"balance",'Balance "due"',"","CUSTOMER_BALANCE"},"N",10,2)
self:SetRequired(.F.,)
class Customer_active inherit fieldSpec
access active class Customer
return self:FieldGet(#ACTIVE)
assign active(uValue) class Customer
return self:FieldPut(#ACTIVE, uValue)
METHOD Init() CLASS Customer_ACTIVE
super:Init(HyperLabel{"active","Active?","","CUSTOMER_ACTIVE"},"L",1,0)
self:SetRequired(.F.,)
class Customer_remarks inherit fieldSpec
access remarks class Customer
return self:FieldGet(#REMARKS)
assign remarks(uValue) class Customer
return self:FieldPut(#REMARKS, uValue)
METHOD Init() CLASS Customer_REMARKS
super:Init(HyperLabel{"remarks",[The clerk's "remarks"],"","CUSTOMER_REMARKS"},"M",10,0)
self:SetRequired(.F.,)
class Customer_text inherit fieldSpec
access text class Customer
return self:FieldGet(#TEXT)
assign text(uValue) class Customer
return self:FieldPut(#TEXT, uValue)
METHOD Init() CLASS Customer_TEXT
super:Init(HyperLabel{"text","Free text","","CUSTOMER_TEXT"},"C",20,0)
self:SetRequired(.F.,)
