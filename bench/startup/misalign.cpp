// Lengthens the read-only data of the default-alignment build by a part of a page, so that
// its constants section starts at a file offset that is not a page bound.
extern const char bench_misalign[1536];
const char bench_misalign[1536] = {1};
