// The refusal of an e-declaration file being written: a writer that meets a
// required element its data lack refuses the file, and the file-writing frame
// (WriteRegisteredDeclFile) then removes the file and registers nothing.
#pragma once

// A writer that meets a required element its data lack (an attachment's
// country, a document number, a person's identifier or name...) refuses the
// file: the first refusal of a file shows its message (up to three lines
// naming what is missing and where to fill it), the writing goes on into the
// temporary file, and WriteRegisteredDeclFile then removes that file and
// registers nothing.
// Outside WriteRegisteredDeclFile every refusal shows its message, and the
// refusal is kept until the next file.
void RefuseDeclFile(const char* line1, const char* line2 = nullptr, const char* line3 = nullptr);
// Whether the file being written (or the last one) was refused.
bool DeclFileRefused();

// The frame of a file: clears the refusal and marks the writing begun; the
// end marks it ended (the refusal stays readable).
void BeginDeclFileWriting();
void EndDeclFileWriting();
