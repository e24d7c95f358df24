// KXServer: the database server that every generated table class
// inherits. The generated Init names the table's file and driver, calls
// this Init, sets oHyperLabel (inherited from DataServer, as are
// oHLStatus, SetDataField and FieldPos) and adds its KXIndexSpec and
// KXRelation objects to indexList and relationList.
CLASS KXServer INHERIT DBServer
	EXPORT indexList AS ARRAY
	EXPORT relationList AS ARRAY

METHOD Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver) CLASS KXServer
	SUPER:Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver)
	SELF:indexList := {}
	SELF:relationList := {}
	RETURN SELF

// Opens every index order of the table, creating the files that are
// missing, in the order of indexList.
METHOD OpenIndexes() CLASS KXServer
	LOCAL oIndex AS OBJECT
	LOCAL nIndex AS INT
	FOR nIndex := 1 TO ALen(SELF:indexList)
		oIndex := SELF:indexList[nIndex]
		IF !File(oIndex:fileName)
			SELF:CreateOrder(oIndex:tag, oIndex:fileName, oIndex:keyExpr, oIndex:keyBlock, oIndex:unique)
		ELSE
			SELF:SetIndex(oIndex:fileName)
		ENDIF
	NEXT
	RETURN ALen(SELF:indexList)
