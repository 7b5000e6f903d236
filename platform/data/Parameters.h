#pragma once

// TParameters: the parameters of a query or command, made from the ":name" marks of its text
// (names may begin with "@": ":@UserLogin" is the parameter "@UserLogin").

#include "platform/classes/Collection.h"
#include "platform/data/Parameter.h"

class TJetSql;

class TParameters : public TCollection {
    DV_CLASS(TParameters)
  public:
    explicit TParameters(TPersistent& owner);

    TParameter* Params(int index) const;
    TParameter* operator[](int index) const { return Params(index); }
    TParameter* AddParameter();
    // Names compare ignoring the case of ASCII letters; null when none has the name.
    TParameter* FindParam(const QString& name) const;
    // "Parameter '%s' not found" (EDatabaseError).
    TParameter* ParamByName(const QString& name) const;
    // Replaces the parameters by one per distinct name that the text marks, in order.
    void ParseSQL(const QString& sql);
    void ParseSQL(const TJetSql& sql);
};
