-- Sample water-balance codes with their groups (2 surface water, 3
-- groundwater, 14 effluent discharge; the grouping is the agency's and
-- invented here), monitoring periodicities 1, 2, 3... without gaps, the
-- questionnaire (questions 2 to 20 without gaps) and company situations.

-- Balance codes and their groups.
INSERT INTO DICNRRECRSHIDRC (NRECRSHIDRC, NGRUPOHIDRC) VALUES
(1, 1),
(2, 2),
(3, 2),
(4, 2),
(5, 3),
(6, 3),
(7, 3),
(31, 5),
(32, 5),
(33, 5),
(51, 6),
(52, 6),
(61, 14),
(62, 14),
(63, 14);

-- Monitoring periodicities.
INSERT INTO DICNRPERDC (NPERDC, DPERDC) VALUES
(1, 'Contínua'),
(2, 'Diária'),
(3, 'Semanal'),
(4, 'Quinzenal'),
(5, 'Mensal'),
(6, 'Bimestral'),
(7, 'Trimestral'),
(8, 'Quadrimestral'),
(9, 'Semestral'),
(10, 'Anual'),
(11, 'Bienal'),
(12, 'Eventual');

-- Questionnaire.
INSERT INTO DICNRQUEST (NQUEST, DQUEST, SCO, SAR, SAG) VALUES
(1, 'O empreendimento possui mais de 40 funcionários?', 0, 0, 0),
(2, 'Há caldeiras, fornos ou outros equipamentos de combustão?', -1, -1, 0),
(3, 'Há queima de combustível sólido (lenha, carvão, bagaço)?', -1, -1, 0),
(4, 'Há operações de pintura ou aplicação de revestimentos?', 0, -1, 0),
(5, 'Há tratamento de superfícies metálicas (galvanoplastia, fosfatização)?', 0, -1, -1),
(6, 'Há fundição de metais?', 0, -1, 0),
(7, 'Há moagem, britagem ou peneiramento de materiais?', 0, -1, 0),
(8, 'Há estocagem de produtos químicos em tanques?', 0, -1, -1),
(9, 'Há uso de solventes orgânicos no processo?', 0, -1, -1),
(10, 'Há geração de efluentes líquidos industriais?', 0, 0, -1),
(11, 'Há estação de tratamento de efluentes própria?', 0, 0, -1),
(12, 'Há captação de água em poço ou curso d''água?', 0, 0, -1),
(13, 'Há lançamento de efluentes em curso d''água?', 0, 0, -1),
(14, 'Há abate de animais ou processamento de carnes?', 0, -1, -1),
(15, 'Há curtimento ou beneficiamento de couros?', 0, -1, -1),
(16, 'Há tingimento ou acabamento têxtil?', 0, 0, -1),
(17, 'Há incineração ou coprocessamento de resíduos?', -1, -1, 0),
(18, 'Há armazenamento de resíduos perigosos no local?', 0, 0, 0),
(19, 'Há torres de resfriamento?', 0, -1, -1),
(20, 'Há operações com emissão de odores?', 0, -1, 0);

-- Company situations.
INSERT INTO SITCAEMPRS (NSITCA, DSITCA) VALUES
(1, 'Atividade não sujeita ao licenciamento'),
(2, 'Atividade licenciada por outro órgão'),
(3, 'Regularização de atividade existente'),
(4, 'Atividade industrial de baixo potencial poluidor'),
(50, 'Comércio atacadista sem manipulação de produtos'),
(51, 'Depósito de produtos embalados'),
(52, 'Escritório administrativo'),
(53, 'Montagem de peças sem processo químico'),
(54, 'Confecção de roupas sem lavanderia'),
(55, 'Gráfica de pequeno porte'),
(56, 'Marcenaria sem pintura'),
(57, 'Padaria e confeitaria'),
(58, 'Serralheria sem pintura'),
(59, 'Ampliação sem alteração da atividade fim'),
(60, 'Atividade em análise pela agência');
