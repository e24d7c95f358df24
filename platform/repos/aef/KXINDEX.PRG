// KXIndexSpec: one index order of a generated table class, created with
// the index file's name and filled property by property.
CLASS KXIndexSpec
	EXPORT fileName AS STRING
	EXPORT hyperLabel AS OBJECT
	EXPORT keyExpr AS STRING
	EXPORT keyBlock AS USUAL
	EXPORT unique AS LOGIC
	EXPORT order AS INT
	EXPORT descend AS LOGIC
	EXPORT tag AS STRING
	EXPORT forExpr AS STRING
	EXPORT forBlock AS USUAL
	EXPORT hide AS LOGIC

METHOD Init(cFileName) CLASS KXIndexSpec
	SELF:fileName := cFileName
	SELF:keyExpr := ""
	SELF:unique := .F.
	SELF:order := 0
	SELF:descend := .F.
	SELF:tag := ""
	SELF:forExpr := ""
	SELF:hide := .F.
	RETURN SELF
