RESOURCE EMPTY3_FORM DIALOG  10, 10, 240, 200
STYLE	WS_CHILD
FONT	6, "MS Sans Serif"
BEGIN
END
CLASS EMPTY3_FORM INHERIT DATAWINDOW 
METHOD INIT(oWindow,iCtlID,oServer) CLASS EMPTY3_FORM
super:init(oWindow,ResourceID{"EMPTY3_FORM"},iCtlID)
self:Caption := "Empty form"
self:HyperLabel := HyperLabel{#EMPTY3_FORM,"Empty form", NULL_STRING, NULL_STRING}
if (oServer = NIL)
self:Use(Customer{})
else
self:Use(oServer)
endif
self:ViewAs(#FormView)
return self
