RESOURCE EMPTY_DWIN DIALOG  4, 4, 350, 200
STYLE	WS_CHILD
FONT	8, "MS Sans Serif"
BEGIN
END
CLASS EMPTY_DWIN INHERIT DATAWINDOW
METHOD INIT(oWindow,iCtlID,oServer) CLASS EMPTY_DWIN
super:init(oWindow,ResourceID{"EMPTY_DWIN"},iCtlID)
if (oServer = NIL)
self:Use(Orders{})
else
self:Use(oServer)
endif
self:Caption := "No columns"
self:HyperLabel := HyperLabel{#EMPTY_DWIN,"No columns",,}
self:Browser := DataBrowser{self}

self:ViewAs(#BrowseView)
return self
