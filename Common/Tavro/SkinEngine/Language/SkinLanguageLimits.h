#pragma once

namespace Tavro::SkinEngine {

// The bounds the skin language puts on a load, so that a damaged or hostile skin ends in logged
// errors and a failed parse rather than a stack overflow, a hang or exhausted memory. Every
// one is listed in the subsystem README.

// Nested synchronous replays of one template (a template whose body instantiates itself): the
// replay after this many is refused.
constexpr int kMaxTemplateInstantiations = 256;

// Elements open at once in one parser's dispatch: file elements, replayed elements, template
// instances, definition aliases and the elements that hold an include. Each level costs a few
// stack frames while a replay runs; the limit stays well inside the smallest stack a skin is
// parsed on, AddressSanitizer's larger frames included. It leaves room for the recursion rule
// above to speak first: 256 nested replays of a template whose self-instantiation sits one
// element deep in its body, below 64 levels of the file's own.
constexpr int kMaxDispatchNesting = 2 * kMaxTemplateInstantiations + 64;

// Files being read at once (an include inside an include ...). Each level holds a reader and
// its scanner frames on the stack.
constexpr int kMaxIncludeNesting = 32;

// Definitions one element may pass through before reaching a type that is not defined.
constexpr int kMaxDefinitionChain = 64;

// Iterations of one REPEAT (count); a larger count replays nothing. Every iteration also
// counts against the load budget below, so nested REPEATs stay bounded as a whole.
constexpr int kMaxRepeatCount = 100000;

// Elements dispatched in one load (replays and collection items included).
constexpr int kMaxLoadElements = 1000000;

// Entity expansions the XML reader accepts in one file (skins use few, if any; each costs the
// reader a buffer of its own).
constexpr unsigned kMaxEntityExpansions = 1000;

} // namespace Tavro::SkinEngine
