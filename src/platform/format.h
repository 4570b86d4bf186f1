// Fixed-width number and text fields with the edit descriptors Fw.d, Ew.dEe, Gw.dEe, Iw and Aw, and a small
// interpreter for text formats written in the same notation.
#pragma once
