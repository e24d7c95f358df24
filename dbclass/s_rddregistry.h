// The driver registry: driver names, or comma-separated lists in which
// additive drivers are layered over a host driver, to descriptors.
//
// The registry starts out holding only the generic descriptor (DRIVER "")
// and nothing in the system registers another, so every driver name the
// system looks up ("DBFNTX" and "DBFCDX" alike) is answered with a new NTX
// descriptor. The layering rules still bind for registered descriptors:
// see S_RDD2OBJECT.
//
// Composed descriptors are kept in a cache of {names, descriptor} pairs
// that grows by one pair per composition and is never emptied.
#pragma once

#include "dbclass/s_rdd.h"
#include "platform/value/usual.h"

#include <string>
#include <vector>

namespace korvex {

// The descriptor for a driver name or list (a text of names separated by
// "," or an array of such texts); never nullptr. An empty driver takes the
// default driver (DBSetDriver()) or the host. The first name without an
// additive descriptor is the host; when every name is additive the host
// is the default driver, or the host argument (a text), or what the default
// descriptor's SETINHERIT yields; when none names one, S_ASSERT raises
// "Cannot determine host RDD". The host's descriptor comes first and each
// additive driver listed before it is layered over it (ADDITIVE), the
// nearest first; a name without a registered descriptor ends the layering.
// Nothing composed gives a new S_RDDNTX, which is not cached.
RddPtr S_RDD2OBJECT(const kx::Usual& driver = kx::Usual(), const kx::Usual& host = kx::Usual());

// The registered descriptor of that name (trimmed, upper-cased): the first
// whose DRIVER upper-cased equals it or whose DRIVERALTERNATE holds it;
// nullptr when none does.
RddPtr S_RDDGET(const std::string& driver);

// Fills the registry with the built-in list: one new generic S_RDD.
void S_RDDINIT();

// The registry's array; with a new list, the list becomes the registry and
// the array in force before is the answer (when the registry is then empty
// it is filled and the new array answered instead).
std::vector<RddPtr> S_RDDLIST();
std::vector<RddPtr> S_RDDLIST(std::vector<RddPtr> list);

// Appends a descriptor (an S_RDD object); anything else is ignored.
void S_RDDADD(const kx::Usual& descriptor);

// The names of a text or an array of texts: blanks removed, split at ",",
// empty pieces dropped. Any other value gives none.
std::vector<std::string> S_LIST2ARRAY(const kx::Usual& list);

}  // namespace korvex
