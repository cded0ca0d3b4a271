// The e-filing register's certificate and authorisation data: the certificate
// fetched and shown, its validity checked when the register opens, and the
// authorisation data window.
#pragma once

#include "main/efiling/register_row.h"

int FetchCertificate(int jpk);
int ShowCertificateInfo(int jpk);
int EditAuthorisationData(int jpk);
int AuthorisationDataWindow(EFilingRegisterContext* context, int jpk);
int CheckCertificateOnOpen(int jpk);
int CertificateStillValid(const char* validity);
struct EntryField;
int NipOrPeselControl(EntryField* field);
int NipOrPeselKeys(EntryField* field, char* buffer, long value);
