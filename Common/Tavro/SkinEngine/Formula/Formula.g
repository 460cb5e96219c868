// The formula language of skin attributes: numbers, names, calls and operators.
//
// Both recognizers are generated from this file at build time (never committed). The token
// types are also the node types of the tree that the formula builders read, so they are
// fixed by FormulaTokens.tokens rather than left to the tool, which would number them
// alphabetically. FormulaTokenTypes.h repeats them for C++ code, checked at compile time.
grammar Formula;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
    tokenVocab = FormulaTokens;
}

tokens {
    PARAM;
    NEGATE;
}

// ---- Parser: from the loosest to the tightest binding, every operator level left-associative.

formula
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

// A prefix operator takes a primary, never another prefix operator, and binds tighter than
// every operator with two operands, the power included.
unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | value
    ;

// A name is a call when '(' follows it, a parameter when something that may follow a value
// does; anything else after a name is a syntax error. Two tokens decide, nothing more.
value
options {
    k = 2;
}
    : STRING
    | INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | functionCall
    | parameter
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

functionCall
    : IDENT^ '('! (logicalExpression (','! logicalExpression)*)? ')'!
    ;

// ---- Lexer. Input is 8-bit: every byte is one character.

STRING
    : '\'' (EscapeSequence | '\u0020'..'\u0026' | '\u0028'..'\u005b' | '\u005d'..'\uffff')* '\''
    ;

OR        : '||' | 'or' ;
AND       : '&&' | 'and' ;
EQUALS    : '=' '='? ;
NOTEQUALS : '!=' | '<>' ;
LTH       : '<' ;
LTEQ      : '<=' ;
GT        : '>' ;
GTEQ      : '>=' ;
PLUS      : '+' ;
MINUS     : '-' ;
MULT      : '*' ;
DIV       : '/' ;
MOD       : '%' ;
POW       : '^' ;
NOT       : '!' | 'not' ;

INTEGER
    : '0'..'9'+
    ;

// No sign and no exponent; "5." is not a number.
FLOAT
    : '0'..'9'* '.' '0'..'9'+
    ;

// No date format is enforced: anything up to the next hash sign.
DATETIME
    : '#' (~'#')* '#'
    ;

BOOLEAN
    : 'true' | 'false'
    ;

// Points and dollar signs are ordinary name characters: a.b and $x$ are single names. A
// keyword followed by a name character is a name too (order, true1, and.x).
IDENT
    : ('$' | 'A'..'Z' | '_' | 'a'..'z') ('$' | '.' | '0'..'9' | 'A'..'Z' | '_' | 'a'..'z')*
    ;

fragment EscapeSequence
    : '\\' ('\'' | '\\' | 'n' | 'r' | 't' | UnicodeEscape)
    ;

fragment UnicodeEscape
    : 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment HexDigit
    : '0'..'9' | 'A'..'F' | 'a'..'f'
    ;

// The punctuation that the parser names as '(' ')' ','. Their rules are spelled out because
// the tool makes implicit rules only for literals that the token vocabulary does not know.
T__31 : '(' ;
T__32 : ')' ;
T__33 : ',' ;

// One token per white-space character; the vertical tab is not white space.
WS
    : (' ' | '\t' | '\n' | '\f' | '\r') { $channel = HIDDEN; }
    ;
