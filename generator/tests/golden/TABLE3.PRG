TextBlock Definition of Notes Table
Define IDM_NOTES_CAPTION := "Customer's notes"
class Notes inherit KXServer
    INSTANCE NOTES_DBF_PATH := "" AS STRING
METHOD Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver) CLASS NOTES
LOCAL oFS AS OBJECT
LOCAL oIndex AS OBJECT
LOCAL oRel AS OBJECT
LOCAL oHL AS OBJECT
IF IsNil(oFileSpec)
   oFileSpec := FileSpec{"NOTES"}
   oFileSpec:Path := NOTES_DBF_PATH
ENDIF
IF IsNil(cDriver)
    cDriver := "DBFNTX"
ENDIF
super:Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver)
oHyperLabel := HyperLabel{"Notes",IDM_NOTES_CAPTION,,"Notes"}
IF oHLStatus = NIL
ENDIF

// No indexes to specify
// No relationships to specify
