* SCREEN.CH - screen commands of the stock programs

#command CLEARSCREEN                  => Scroll() ; SetPos(0, 0)
#command SAYCENTER <row>, <text>      => DevPos(<row>, (MaxCol() - Len(<text>)) / 2) ; DevOut(<text>)
#xcommand STATUSLINE <msg>            => DevPos(MaxRow(), 0) ; DevOut(PadR(<msg>, MaxCol() + 1))
#command DEFAULTDRIVE <d>             => SET DEFAULT TO <d>
#translate .ISNOT. <x>                => !(<x>)
