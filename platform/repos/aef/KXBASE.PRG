// The start of a converted application: the application object opens
// the shell window and runs until it closes.
METHOD Start() CLASS App
	LOCAL oMainWindow AS StandardShellWindow
	oMainWindow := StandardShellWindow{SELF}
	oMainWindow:Show(SHOWCENTERED)
	SELF:Exec()
	RETURN NIL
