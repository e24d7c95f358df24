Define IDA_MAIN_MENU := "MAIN_MENU"
Define IDM_MAIN_MENU := "MAIN_MENU"
Define IDM_MAIN_MENU_File_ID := 1000
Define IDM_MAIN_MENU_File_Open_ID := 1001
Define IDM_MAIN_MENU_File_Reports_ID := 1002
Define IDM_MAIN_MENU_File_Reports_Print_Report_ID := 1003
Define IDM_MAIN_MENU_File_Reports_Close_ID := 1004
Define IDM_MAIN_MENU_File_Close_2_ID := 1005
Define IDM_MAIN_MENU_Help_ID := 1006
Define IDM_MAIN_MENU_Exit_Now_ID := 1007
RESOURCE IDM_MAIN_MENU MENU
Begin
	POPUP "File"
	BEGIN
		MENUITEM "&Open", IDM_MAIN_MENU_File_Open_ID
		POPUP "Reports"
		BEGIN
			MENUITEM "&Print Report", IDM_MAIN_MENU_File_Reports_Print_Report_ID
			MENUITEM "&Close", IDM_MAIN_MENU_File_Reports_Close_ID
		END
		MENUITEM "&Close", IDM_MAIN_MENU_File_Close_2_ID
	END
	MENUITEM "&Help", IDM_MAIN_MENU_Help_ID
	MENUITEM "E&xit Now", IDM_MAIN_MENU_Exit_Now_ID
End
CLASS MAIN_MENU INHERIT Menu
METHOD Init(oOwner) CLASS MAIN_MENU
	super:Init(ResourceID{IDM_MAIN_MENU})
	self:RegisterItem(IDM_MAIN_MENU_File_ID,;
		HyperLabel{#File,	"&File",	,	,},self:Handle(), 0)
	self:RegisterItem(IDM_MAIN_MENU_File_Open_ID,;
		HyperLabel{#Open,	"&Open",	,	,})
	self:RegisterItem(IDM_MAIN_MENU_File_Reports_ID,;
		HyperLabel{#Reports,	"&Reports",	,	,})
	self:RegisterItem(IDM_MAIN_MENU_File_Reports_Print_Report_ID,;
		HyperLabel{#Print_Report,	"&Print Report",	,	,})
	self:RegisterItem(IDM_MAIN_MENU_File_Reports_Close_ID,;
		HyperLabel{#Close,	"&Close",	,	,})
	self:RegisterItem(IDM_MAIN_MENU_File_Close_2_ID,;
		HyperLabel{#Close_2,	"&Close",	,	,})
	self:RegisterItem(IDM_MAIN_MENU_Help_ID,;
		HyperLabel{#Help,	"&Help",	,	,},self:Handle(), 1)
	self:RegisterItem(IDM_MAIN_MENU_Exit_Now_ID,;
		HyperLabel{#Exit_Now,	"E&xit Now",	,	,},self:Handle(), 2)
METHOD Open CLASS StandardShellWindow
eval({|| OpenFile()})
METHOD Print_Report CLASS StandardShellWindow
METHOD Close CLASS StandardShellWindow
CloseReport()
METHOD Close_2 CLASS StandardShellWindow
CloseFile()
METHOD Help CLASS StandardShellWindow
ShowHelp()
METHOD Exit_Now CLASS StandardShellWindow
eval({|oW| oW:EndWindow()})
