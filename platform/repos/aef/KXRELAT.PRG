// KXRelation: a parent-child relation of a generated table class,
// created without arguments and filled property by property.
CLASS KXRelation
	EXPORT parent AS STRING
	EXPORT child AS STRING
	EXPORT parentKey AS STRING
	EXPORT childKey AS STRING
	EXPORT parentOrd AS STRING
	EXPORT childOrd AS STRING
	EXPORT actionDelete AS STRING
	EXPORT bParentKey AS USUAL
	EXPORT bChildKey AS USUAL
	EXPORT widowOk AS USUAL
	EXPORT orphanOk AS USUAL
	EXPORT actionReplace AS STRING
	EXPORT childUse AS USUAL

METHOD Init() CLASS KXRelation
	SELF:parent := ""
	SELF:child := ""
	SELF:parentKey := ""
	SELF:childKey := ""
	SELF:parentOrd := ""
	SELF:childOrd := ""
	SELF:actionDelete := ""
	SELF:actionReplace := ""
	RETURN SELF
