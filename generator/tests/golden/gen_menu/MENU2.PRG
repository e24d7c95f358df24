Define IDA_SIDEBAR_MENU := "SIDEBAR_MENU"
Define IDM_SIDEBAR_MENU := "SIDEBAR_MENU"
Define IDM_SIDEBAR_MENU_Go_ID := 1008
Define IDM_SIDEBAR_MENU_More_ID := 1009
Define IDM_SIDEBAR_MENU_Exit_Now_2_ID := 1010
RESOURCE IDM_SIDEBAR_MENU MENU
Begin
	MENUITEM "&Go", IDM_SIDEBAR_MENU_Go_ID
	POPUP "More"
	BEGIN
	END
	MENUITEM "E&xit Now", IDM_SIDEBAR_MENU_Exit_Now_2_ID
End
CLASS SIDEBAR_MENU INHERIT Menu
METHOD Init(oOwner) CLASS SIDEBAR_MENU
	super:Init(ResourceID{IDM_SIDEBAR_MENU})
	self:RegisterItem(IDM_SIDEBAR_MENU_Go_ID,;
		HyperLabel{#Go,	"&Go",	,	,},self:Handle(), 0)
	self:RegisterItem(IDM_SIDEBAR_MENU_More_ID,;
		HyperLabel{#More,	"&More",	,	,},self:Handle(), 1)
	self:RegisterItem(IDM_SIDEBAR_MENU_Exit_Now_2_ID,;
		HyperLabel{#Exit_Now_2,	"E&xit Now",	,	,},self:Handle(), 2)
METHOD Go CLASS StandardShellWindow
Go()
METHOD Exit_Now_2 CLASS StandardShellWindow
Quit()
