#pragma once
// The customs authority's namespace of its DAE electronic documents.
namespace zarpel {
inline constexpr char kDaeNamespace[] = "http://www.aduanas.gub.uy/LUCIA/DAE";
}
